// The disk cache's folders: within their budget (the least recently used go first), without the
// temporaries of runs that were killed, and a folder that cannot be written said once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "runtime/content/cache_upkeep.h"
#include "runtime/content/file_cache.h"
#include "tests/support/scratch_dir.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& p, std::chrono::seconds ago) {
    std::ofstream(p) << "partial";
    fs::last_write_time(p, fs::file_time_type::clock::now() - ago);
}

// A process id that no process has now: a child's that has been waited for.
pid_t dead_pid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(CacheUpkeep, TemporariesOfRunsThatDiedAreSweptThoseOfLiveOnesKept) {
    rt_test::ScratchDir scratch;
    const fs::path dir = scratch.path() / "sounds";
    fs::create_directories(dir);
    const std::string dead = std::to_string(dead_pid());
    const std::string parent = std::to_string(::getppid());  // the test runner: alive
    const std::string self = std::to_string(::getpid());
    struct Case {
        std::string file;
        std::chrono::seconds age;
        bool swept;
    };
    const Case cases[] = {
        {"music-00aa.pcm.tmp-" + dead + "-17.3", std::chrono::seconds(0), true},
        {"cue01-00bb.pcm.tmp-" + parent + "-5.1", std::chrono::hours(5), false},
        {"cue02-00cc.pcm.tmp-" + self + "-9.2", std::chrono::seconds(0), false},
        // Named by an older build, with no process in the name: swept once long abandoned.
        {"cue03-00dd.pcm.tmp1a2b3c4", std::chrono::hours(2), true},
        {"cue04-00ee.pcm.tmp1a2b3c5", std::chrono::seconds(10), false},
        // Not the cache's: never touched.
        {"notes.txt", std::chrono::hours(5), false},
        {"notes.tmp-" + dead + "-1", std::chrono::hours(5), false},
    };
    for (const Case& c : cases) touch(dir / c.file, c.age);
    CacheUpkeep upkeep({dir.string()}, 1 << 20);
    upkeep.check_now();
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir / c.file), c.swept) << c.file;
}

TEST(CacheUpkeep, TemporaryNamesCarryTheirWritersProcess) {
    const std::string suffix = cache_temporary_suffix();
    EXPECT_NE(suffix, cache_temporary_suffix());
    EXPECT_EQ(cache_temporary_owner("music-0123.pcm" + suffix), ::getpid());
    EXPECT_EQ(cache_temporary_owner("music-0123.pcm.tmp9f3e1"), 0);
    EXPECT_EQ(cache_temporary_owner("music-0123.pcm.tmp-123"), 0) << "cut off";
    EXPECT_EQ(cache_temporary_owner("music-0123.pcm.tmp-99999999999-1.1"), 0) << "no pid";
    EXPECT_EQ(cache_temporary_owner("music-0123.pcm.tmp--5-1.1"), 0);
    EXPECT_EQ(cache_temporary_owner("music-0123.pcm"), -1);
}

// Files of 10 KB with a budget of 100 KB: every write keeps the folders within it, the pictures
// least recently used go first (one read lately counts as new), and the sounds, though older
// than all, only once no picture is left.
TEST(CacheUpkeep, TheFoldersStayWithinTheirBudgetDroppingTheLeastRecentlyUsed) {
    rt_test::ScratchDir scratch;
    const std::string sprites = scratch.file("sprites"), sounds = scratch.file("sounds");
    auto upkeep =
        std::make_shared<CacheUpkeep>(std::vector<std::string>{sprites, sounds}, 100 << 10);
    const FileCache pictures(sprites, upkeep), sound(sounds, upkeep);
    const std::vector<std::uint8_t> bytes(10 << 10, 1);
    auto folder_bytes = [&] {
        std::uintmax_t total = 0;
        for (const std::string& d : {sprites, sounds})
            for (const auto& e : fs::directory_iterator(d)) total += e.file_size();
        return total;
    };
    auto write_aged = [&](const FileCache& cache, const std::string& name, int minutes_ago) {
        ASSERT_TRUE(cache.write(name, 1, bytes));
        fs::last_write_time(cache.path_of(name, 1),
                            fs::file_time_type::clock::now() - std::chrono::minutes(minutes_ago));
    };
    write_aged(sound, "music", 120);
    write_aged(sound, "cue", 120);
    for (int i = 0; i < 6; ++i) write_aged(pictures, "old" + std::to_string(i), 60 - i);
    ASSERT_TRUE(pictures.read("old0", 1, bytes.size())) << "the oldest, now used again";
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(pictures.write("new" + std::to_string(i), 1, bytes));
        EXPECT_LE(folder_bytes(), 100u << 10) << "after write " << i;
        if (i == 1) {
            // The tenth file passed the budget: the three pictures used longest ago went.
            EXPECT_TRUE(fs::exists(pictures.path_of("old0", 1))) << "read after the others";
            for (int old = 1; old < 6; ++old)
                EXPECT_EQ(fs::exists(pictures.path_of("old" + std::to_string(old), 1)), old > 3)
                    << old;
        }
    }
    EXPECT_TRUE(pictures.read("new19", 1, bytes.size())) << "what was written last stays";
    EXPECT_TRUE(sound.read("music", 1, bytes.size()));
    EXPECT_TRUE(sound.read("cue", 1, bytes.size()));
}

TEST(CacheUpkeep, AFolderThatCannotBeWrittenIsSaidOnce) {
    rt_test::ScratchDir scratch;
    std::ofstream(scratch.file("cache")) << "a file where the folder should be";
    std::vector<std::string> said;
    auto upkeep =
        std::make_shared<CacheUpkeep>(std::vector<std::string>{scratch.file("cache/sounds")},
                                      1 << 20, [&](const std::string& m) { said.push_back(m); });
    const FileCache cache(scratch.file("cache/sounds"), upkeep);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cache.write("music", 1, {1, 2, 3}));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("the cache folder cannot be written; every start renders afresh"),
              std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find("cache/sounds"), std::string::npos) << said[0];
}

// A full disk, as a file size limit makes one: said, and no temporary is left. In a child
// process, as the limit holds for the whole process.
TEST(CacheUpkeep, AFullDiskIsSaidAndLeavesNoTemporary) {
    rt_test::ScratchDir scratch;
    const std::string dir = scratch.file("sounds");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int said = 0;
        auto upkeep = std::make_shared<CacheUpkeep>(std::vector<std::string>{dir}, 1 << 20,
                                                    [&](const std::string&) { ++said; });
        const FileCache cache(dir, upkeep);
        const bool small = cache.write("small", 1, std::vector<std::uint8_t>(100, 1));
        const bool big = cache.write("big", 1, std::vector<std::uint8_t>(64 << 10, 1));
        const bool big_again = cache.write("big", 1, std::vector<std::uint8_t>(64 << 10, 1));
        ::_exit(small && !big && !big_again && said == 1 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"small-0000000000000001.pcm"});
}

}  // namespace
}  // namespace rt
