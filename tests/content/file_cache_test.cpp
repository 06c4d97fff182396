// The cache folder's files read back in pieces: the checksum runs across the seam, and a reader
// that refuses the rest gets nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "runtime/content/cache_writer.h"
#include "runtime/content/file_cache.h"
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

}  // namespace
}  // namespace rt
