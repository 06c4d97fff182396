#include "runtime/services/store.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<rt_test::ScratchDir>();
        dir = scratch->path();
        path = (dir / "prefs.txt").string();
    }
    void write_file(const std::string& text) { std::ofstream(path) << text; }
    std::string read_file() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder beside the store's own, sorted: copies and left-over temporaries.
    std::vector<std::string> others() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path() != fs::path(path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::unique_ptr<rt_test::ScratchDir> scratch;
    fs::path dir;
    std::string path;
};

std::string text_of(const std::string& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(StoreTest, MissingFileReadsAsEmptyWithoutAWarning) {
    Store store(path);
    EXPECT_EQ(store.get("accept"), 0);
    // A missing key gives the caller's fallback, or 0 when none is passed.
    EXPECT_EQ(store.get("accept", -1), -1);
    EXPECT_FALSE(store.has("accept"));
    EXPECT_TRUE(store.warning().empty());
    EXPECT_FALSE(fs::exists(path)) << "reading never creates the file";
}

TEST_F(StoreTest, RoundTripThroughTheFile) {
    {
        Store store(path);
        EXPECT_TRUE(store.set("accept", 1));
        EXPECT_TRUE(store.set("volume", -7));
        EXPECT_TRUE(store.set("accept", 2));
    }
    // The first store is gone by now, so these values can come only from the file. Of the two
    // writes to "accept", the later one counts.
    Store again(path);
    EXPECT_EQ(again.get("accept"), 2);
    EXPECT_EQ(again.get("volume"), -7);
}

TEST_F(StoreTest, WriteCreatesFoldersAndLeavesNoTemporaryFile) {
    // Neither "a" nor "b" exists yet; set has to make both before it can write.
    const std::string nested = (dir / "a" / "b" / "prefs.txt").string();
    Store store(nested);
    ASSERT_TRUE(store.set("accept", 1));
    EXPECT_TRUE(fs::exists(nested));
    for (const auto& e : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(StoreTest, CorruptFilesReadAsEmptyWithOneWarningNamingTheLine) {
    const char* corrupt[] = {
        "accept 2\naccept loud\n",      // not a number (the good line before is kept)
        "accept 1 2\n",                 // too much on a line
        "accept 1.5\n",                 // not a whole number
        "accept 99999999999\n",         // beyond an int
        "accept\n",                     // no value
        "\x01\x02\x03 garbage \xff\n",  // binary noise
    };
    for (const char* text : corrupt) {
        write_file(text);
        ::testing::internal::CaptureStderr();
        Store store(path);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Reading "accept 1 2" or "accept 1.5" loosely would give 1, so 1 is the value that must
        // not appear. A rejected line leaves the key at 0, or at the 2 from a good line before it.
        EXPECT_NE(store.get("accept"), 1) << "no bad line is believed: " << text;
        EXPECT_NE(store.warning().find(path + ":"), std::string::npos) << store.warning();
        // Counting line breaks on stderr holds each load to a single line of warning, whatever
        // bytes the file contains.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one warning: " << err;
    }
}

TEST_F(StoreTest, WritingOverACorruptFileReplacesIt) {
    write_file("accept yes\n");
    ::testing::internal::CaptureStderr();
    Store store(path);
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store.set("accept", 1));
    // The bad line gave no entry, so the new file holds only the value just set.
    EXPECT_EQ(read_file(), "accept 1\n");
    // Nothing is lost: the corrupt file is kept beside the new one.
    std::ifstream kept(path + ".corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "accept yes\n");
}

TEST_F(StoreTest, AFailedWriteSaysSoAndLeavesNoTemporaryFile) {
    // The store's file sits where a folder is in the way: the rename cannot replace it.
    fs::create_directories(path);
    fs::create_directories(fs::path(path) / "inside");
    Store store(path);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.set("accept", 1));
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(others().empty()) << others().front();
    EXPECT_EQ(store.get("accept"), 1) << "the value is kept for this run";
}

TEST_F(StoreTest, KeysThatCannotBeWrittenAreRefused) {
    Store store(path);
    ::testing::internal::CaptureStderr();
    // The file has one key, a space and a number per line. A key that is empty or holds a space or
    // line break could not be read back from that form.
    EXPECT_FALSE(store.set("two words", 1));
    EXPECT_FALSE(store.set("", 1));
    EXPECT_FALSE(store.set("line\nbreak", 1));
    ::testing::internal::GetCapturedStderr();
    Store again(path);
    EXPECT_TRUE(again.warning().empty()) << "a refused key never corrupts the file";
}

TEST_F(StoreTest, ADamagedFileKeepsEveryGoodEntryAndWarnsOnceNamingTheFirstBadLine) {
    write_file("accept 1\nvolume loud\n\nlevel 3\r\nnoise\n");
    ::testing::internal::CaptureStderr();
    Store store(path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.get("accept"), 1) << "the consent survives";
    EXPECT_EQ(store.get("level"), 3) << "a Windows line end is no damage";
    EXPECT_FALSE(store.has("volume"));
    EXPECT_NE(store.warning().find(path + ":2: the store file is corrupt (2 bad lines)"),
              std::string::npos)
        << store.warning();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // A set writes out all the entries held in memory, not just the new one. The good entries
    // survive, the bad lines vanish, and the next load has nothing to warn about.
    ASSERT_TRUE(store.set("sound", 1));
    Store again(path);
    EXPECT_EQ(again.get("accept"), 1);
    EXPECT_EQ(again.get("level"), 3);
    EXPECT_TRUE(again.warning().empty()) << again.warning();
}

TEST_F(StoreTest, KeptCopiesOfDamagedFilesAreNeverOverwritten) {
    std::ofstream(path + ".corrupt") << "first damage\n";
    std::ofstream(path + ".corrupt.1") << "second damage\n";
    write_file("accept 1\nbroken\n");
    ::testing::internal::CaptureStderr();
    Store store(path);
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(store.warning().find(path + ".corrupt.2"), std::string::npos) << store.warning();
    ASSERT_TRUE(store.set("accept", 1));
    EXPECT_EQ(text_of(path + ".corrupt"), "first damage\n");
    EXPECT_EQ(text_of(path + ".corrupt.1"), "second damage\n");
    EXPECT_EQ(text_of(path + ".corrupt.2"), "accept 1\nbroken\n");
}

TEST_F(StoreTest, AByteOrderMarkAndStrayNulsDoNotHideTheConsent) {
    write_file(
        "\xEF\xBB\xBF"
        "accept 1\n");
    Store with_mark(path);
    EXPECT_EQ(with_mark.get("accept"), 1);
    EXPECT_TRUE(with_mark.warning().empty()) << "a byte-order mark is no damage";

    // The length is passed because a plain C string would end at the first NUL. Twenty bytes cover
    // the two lines, 19 bytes with their inner NULs, and one NUL after them. With the NULs dropped
    // they read "accept 1" and "level 2".
    write_file(std::string("acc\0ept 1\nlevel\0 2\n\0\0\0\0", 20));
    ::testing::internal::CaptureStderr();
    Store with_nuls(path);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(with_nuls.get("accept"), 1);
    EXPECT_EQ(with_nuls.get("level"), 2);
    EXPECT_NE(with_nuls.warning().find("NUL"), std::string::npos) << with_nuls.warning();
    EXPECT_TRUE(fs::exists(path + ".corrupt")) << "the torn bytes are kept to look at";
}

TEST_F(StoreTest, AFileThatCannotBeReadIsMovedAsideBeforeAnyWrite) {
    // One byte over the size limit is enough for the store to refuse to read the file.
    const std::string huge(Store::kMaxFileBytes + 1, 'x');
    write_file(huge);
    ::testing::internal::CaptureStderr();
    Store store(path);
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(store.warning().find("cannot read the store file"), std::string::npos)
        << store.warning();
    EXPECT_NE(store.warning().find(path + ".corrupt"), std::string::npos) << store.warning();
    ASSERT_TRUE(store.set("accept", 1));
    EXPECT_EQ(read_file(), "accept 1\n");
    // Comparing sizes shows that the file was set aside in full, not cut at the limit.
    EXPECT_EQ(fs::file_size(path + ".corrupt"), huge.size()) << "the unread file is kept whole";
}

// What a killed game leaves: the child writes the temporary file and dies before the rename.
TEST_F(StoreTest, AGameKilledBeforeTheRenameLeavesTheOldFileWhole) {
    {
        Store store(path);
        ASSERT_TRUE(store.set("accept", 1));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Store::after_temporary_written = [] { ::_exit(0); };
        Store store(path);
        store.set("level", 2);
        ::_exit(1);  // the hook did not run
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child died mid-write";
    EXPECT_EQ(read_file(), "accept 1\n") << "the old file, whole";
    ASSERT_EQ(others().size(), 1u) << "the new one was written, not yet renamed";
    const fs::path left = dir / others().front();
    EXPECT_EQ(left.filename().string().rfind("prefs.txt.tmp-", 0), 0u) << left;
    Store after(path);
    EXPECT_EQ(after.get("accept"), 1);
    EXPECT_TRUE(after.warning().empty());
    ASSERT_TRUE(after.set("level", 2));
    EXPECT_EQ(read_file(), "accept 1\nlevel 2\n") << "the next write is whole too";
    EXPECT_TRUE(fs::exists(left)) << "a fresh temporary may be another game's, mid-write";
    // Once it is old enough that no game can still be writing it, the next write sweeps it.
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    ASSERT_TRUE(after.set("level", 3));
    EXPECT_TRUE(others().empty()) << others().front();
}

// Two games writing the store at the same moment: one is held between writing its temporary
// and the rename while the other writes whole. With one temporary name for both, the second
// truncated and took the first's file, and the first's rename failed (or put an empty file in
// place). Each has its own now: both writes succeed and the last rename leaves a whole store.
Store* racing_game = nullptr;
void other_game_writes_meanwhile() {
    static bool inside = false;
    if (inside || !racing_game) return;
    inside = true;
    racing_game->set("level", 4);
    inside = false;
}

TEST_F(StoreTest, TwoGamesWritingAtOnceLeaveAWholeStore) {
    {
        Store store(path);
        ASSERT_TRUE(store.set("accept", 1));
    }
    Store first(path), second(path);
    racing_game = &second;
    Store::after_temporary_written = other_game_writes_meanwhile;
    const bool first_written = first.set("volume", 3);
    Store::after_temporary_written = nullptr;
    racing_game = nullptr;
    EXPECT_TRUE(first_written);
    EXPECT_EQ(read_file(), "accept 1\nvolume 3\n") << "the last rename wins, whole";
    EXPECT_TRUE(others().empty()) << others().front();
    Store after(path);
    EXPECT_EQ(after.get("accept"), 1) << "the consent survives";
    EXPECT_TRUE(after.warning().empty());
}

// Someone else's link where the temporary used to go: the write never goes through it.
TEST_F(StoreTest, AWriteNeverFollowsALinkAtTheTemporaryName) {
    const std::string victim = (dir / "victim.txt").string();
    std::ofstream(victim) << "not yours\n";
    fs::create_symlink(victim, path + ".tmp");
    Store store(path);
    ASSERT_TRUE(store.set("accept", 1));
    EXPECT_EQ(text_of(victim), "not yours\n");
    EXPECT_EQ(read_file(), "accept 1\n");
}

// A damaged store is copied aside once and its good entries written back at once, so the next
// start finds a whole store and copies nothing. Damaged again and again, only the newest few
// copies stay; a folder already full of copies never stops the store from working.
TEST_F(StoreTest, ADamagedStoreIsCopiedAsideOnceAndOnlyTheNewestCopiesKept) {
    write_file("accept 1\nbroken\n");
    ::testing::internal::CaptureStderr();
    { Store damaged(path); }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_file(), "accept 1\n") << "the good entries are written back at once";
    EXPECT_EQ(others(), std::vector<std::string>{"prefs.txt.corrupt"});
    for (int start = 0; start < 3; ++start) {
        Store again(path);
        EXPECT_TRUE(again.warning().empty()) << again.warning();
        EXPECT_EQ(again.get("accept"), 1);
    }
    EXPECT_EQ(others().size(), 1u) << "the damage is kept once, not at every start";

    for (int n = 1; n < 1000; ++n) std::ofstream(path + ".corrupt." + std::to_string(n)) << n;
    for (int damage = 0; damage < 5; ++damage) {
        write_file("accept 1\ndamage " + std::to_string(damage) + " here\n");
        ::testing::internal::CaptureStderr();
        Store store(path);
        ::testing::internal::GetCapturedStderr();
        EXPECT_NE(store.warning().find("kept as"), std::string::npos) << store.warning();
        EXPECT_TRUE(store.set("level", damage)) << "a full set of copies stops nothing";
    }
    const std::vector<std::string> expected{"prefs.txt.corrupt.1002", "prefs.txt.corrupt.1003",
                                            "prefs.txt.corrupt.1004"};
    EXPECT_EQ(others(), expected);
    EXPECT_EQ(text_of(path + ".corrupt.1004"), "accept 1\ndamage 4 here\n");
    Store after(path);
    EXPECT_EQ(after.get("accept"), 1);
    EXPECT_EQ(after.get("level"), 4);
}

TEST(MemoryStore, KeepsValuesWithoutAFile) {
    // Without a path there is no file to write, yet set still reports success and the value lasts
    // as long as the store.
    Store store;
    EXPECT_TRUE(store.set("accept", 1));
    EXPECT_EQ(store.get("accept"), 1);
}

}  // namespace
}  // namespace rt
