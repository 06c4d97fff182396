// The cache folder's files read back in pieces: the checksum runs across the seam, and a reader
// that refuses the rest gets nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/content/cache_writer.h"
#include "runtime/content/file_cache.h"
#include "tests/support/finishes_within.h"
#include "tests/support/scratch_dir.h"

namespace rt {
namespace {

TEST(FileCache, ReadIntoGivesTheBytesWrittenWhereverTheHeadEnds) {
    rt_test::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "cache";
    const FileCache cache(dir.string());
    for (std::size_t size : {0u, 5u, 12u, 29u, 4096u + 3}) {
        std::vector<std::uint8_t> bytes(size);
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
        ASSERT_TRUE(cache.write("piece", size, bytes));
        for (std::size_t head : {0u, 1u, 8u, 12u, 13u}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, head " << head);
            std::vector<std::uint8_t> got;
            const bool whole =
                cache.read_into("piece", size, head, [&](const std::uint8_t* h, std::size_t rest) {
                    got.assign(h, h + head);
                    got.resize(head + rest);
                    return got.data() + head;
                });
            EXPECT_EQ(whole, head <= size);
            if (whole) {
                EXPECT_EQ(got, bytes);
            }
        }
        if (size > 0) {
            EXPECT_FALSE(cache.read_into("piece", size, 0, [](const std::uint8_t*, std::size_t) {
                return static_cast<std::uint8_t*>(nullptr);
            }));
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(CacheWriter, EveryQueuedWriteIsOnDiskOnceItIsGone) {
    rt_test::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "cache";
    const FileCache cache(dir.string());
    {
        CacheWriter writer(cache);
        writer.write("first", 1, std::vector<std::uint8_t>(1 << 20, 7));
        writer.flush();
        EXPECT_TRUE(cache.read("first", 1, 1 << 20));
        for (std::uint64_t key = 2; key < 40; ++key)
            writer.write("piece" + std::to_string(key), key, std::vector<std::uint8_t>(4096, 9));
    }
    for (std::uint64_t key = 2; key < 40; ++key)
        EXPECT_TRUE(cache.read("piece" + std::to_string(key), key, 4096)) << key;
    std::filesystem::remove_all(dir);
}

// What is stored is made on the writer's thread, never on the thread that asked for the write.
TEST(CacheWriter, EncodesOnItsOwnThreadWhatItStores) {
    rt_test::ScratchDir scratch;
    const FileCache cache((scratch.path() / "cache").string());
    std::thread::id encoded_on;
    {
        CacheWriter writer(cache);
        writer.write("packed", 1, std::vector<std::uint8_t>(100, 7),
                     [&](std::vector<std::uint8_t> b) {
                         encoded_on = std::this_thread::get_id();
                         b.resize(10);
                         return b;
                     });
    }
    EXPECT_NE(encoded_on, std::thread::id());
    EXPECT_NE(encoded_on, std::this_thread::get_id());
    EXPECT_EQ(cache.read("packed", 1, 100), std::vector<std::uint8_t>(10, 7));
}

// A held writer starts nothing until released, and a hold never loses a write: flushing or
// closing ends it.
TEST(CacheWriter, AHeldWriterWritesOnlyOnceReleasedAndLosesNothing) {
    rt_test::ScratchDir scratch;
    const FileCache cache((scratch.path() / "cache").string());
    std::atomic<bool> released = false, packed_while_held = false;
    auto pack = [&](std::vector<std::uint8_t> b) {
        if (!released) packed_while_held = true;
        return b;
    };
    struct Case {
        const char* what;
        std::function<void(CacheWriter&)> end_hold;
    };
    const Case cases[] = {
        {"released", [&](CacheWriter& w) { released = true; w.release(); w.flush(); }},
        {"flushed", [&](CacheWriter& w) { released = true; w.flush(); }},
        {"closed", [&](CacheWriter&) { released = true; }},
    };
    std::uint64_t key = 1;
    for (const Case& c : cases) {
        released = false;
        {
            CacheWriter writer(cache);
            writer.hold();
            for (int i = 0; i < 8; ++i)
                writer.write(std::string(c.what) + std::to_string(i), key + i,
                             std::vector<std::uint8_t>(64 << 10, 5), pack);
            c.end_hold(writer);
        }
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(cache.read(std::string(c.what) + std::to_string(i), key + i, 64 << 10))
                << c.what << " " << i;
        key += 8;
    }
    EXPECT_FALSE(packed_while_held);
}

// The header the cache writes before the bytes: magic, key, size, checksum.
std::string cache_header(std::uint64_t key, std::uint64_t size, std::uint64_t checksum) {
    std::string h = "TIDYSND1";
    for (std::uint64_t v : {key, size, checksum})
        for (int i = 0; i < 8; ++i) h += static_cast<char>(v >> (8 * i));
    return h;
}

// A file whose size field agrees with its size of 64 GB (sparse: it takes no disk) is refused
// before anything is allocated for it, and is written over with the real thing.
TEST(FileCache, AReadLongerThanTheThingCanBeIsRefusedUnread) {
    rt_test::ScratchDir scratch;
    const FileCache cache(scratch.file("cache"));
    ASSERT_TRUE(cache.write("sound", 7, std::vector<std::uint8_t>(100, 1)));
    const std::string path = cache.path_of("sound", 7);
    constexpr std::uint64_t kHuge = std::uint64_t{64} << 30;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << cache_header(7, kHuge - 32, 0);
    }
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kHuge)), 0);
    EXPECT_FALSE(cache.read("sound", 7, 1 << 20));
    // Within the bound, but more than it is allowed: a whole, checked file is refused too.
    const std::vector<std::uint8_t> five(5, 9);
    ASSERT_TRUE(cache.write("sound", 7, five));
    EXPECT_FALSE(cache.read("sound", 7, 4));
    EXPECT_EQ(cache.read("sound", 7, 5), five);
}

// A pipe would block the open until someone writes to it, a device gives bytes without end, a
// link leads out of the folder: each reads as missing at once, and a write replaces it.
TEST(FileCache, APipeADeviceOrALinkWhereAFileShouldBeReadsAsMissingAtOnce) {
    rt_test::ScratchDir scratch;
    const FileCache cache(scratch.file("cache"));
    const std::vector<std::uint8_t> good(64, 3);
    ASSERT_TRUE(cache.write("elsewhere", 1, good));
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
        {"a link to a good file of the cache",
         [&](const std::string& p) {
             ASSERT_EQ(::symlink(cache.path_of("elsewhere", 1).c_str(), p.c_str()), 0);
         }},
        {"a folder",
         [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = cache.path_of("thing", 1);
        std::filesystem::remove_all(path);
        c.make(path);
        const rt_test::Outcome read = rt_test::finishes_within(std::chrono::seconds(5), [&] {
            return !cache.read("thing", 1, 1 << 20) &&
                   !cache.read_into("thing", 1, 8, [](const std::uint8_t*, std::size_t) {
                       return static_cast<std::uint8_t*>(nullptr);
                   });
        });
        EXPECT_STREQ(rt_test::to_string(read), "passed");
        if (std::filesystem::is_directory(path)) continue;  // nothing can be renamed over it
        EXPECT_TRUE(cache.write("thing", 1, good));
        EXPECT_EQ(cache.read("thing", 1, 64), good);
    }
    EXPECT_EQ(cache.read("elsewhere", 1, 64), good) << "the link's target is left alone";
}

// Games started side by side write the same files: a reader sees one whole version or none,
// and no temporary is left behind.
TEST(FileCache, WritersInSeveralProcessesNeverLeaveAFileHalfWritten) {
    rt_test::ScratchDir scratch;
    const FileCache cache(scratch.file("cache"));
    constexpr int kWriters = 4;
    auto version = [](int writer) {
        return std::vector<std::uint8_t>(64 << 10, std::uint8_t(writer));
    };
    std::vector<pid_t> children;
    for (int w = 1; w <= kWriters; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            bool ok = true;
            for (int i = 0; i < 20; ++i) ok = cache.write("shared", 5, version(w)) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    std::set<std::uint8_t> seen;
    for (int i = 0; i < 200; ++i)
        if (auto bytes = cache.read("shared", 5, 64 << 10)) {
            ASSERT_EQ(*bytes, version((*bytes)[0]));
            seen.insert((*bytes)[0]);
        }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_TRUE(cache.read("shared", 5, 64 << 10));
    for (const auto& e : std::filesystem::directory_iterator(scratch.file("cache")))
        EXPECT_EQ(e.path().filename(),
                  std::filesystem::path(cache.path_of("shared", 5)).filename());
}

}  // namespace
}  // namespace rt
