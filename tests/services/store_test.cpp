#include "runtime/services/store.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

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
    std::unique_ptr<rt_test::ScratchDir> scratch;
    fs::path dir;
    std::string path;
};

TEST_F(StoreTest, MissingFileReadsAsEmptyWithoutAWarning) {
    Store store(path);
    EXPECT_EQ(store.get("accept"), 0);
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
    Store again(path);
    EXPECT_EQ(again.get("accept"), 2);
    EXPECT_EQ(again.get("volume"), -7);
}

TEST_F(StoreTest, WriteCreatesFoldersAndLeavesNoTemporaryFile) {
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
        EXPECT_NE(store.get("accept"), 1) << "no bad line is believed: " << text;
        EXPECT_NE(store.warning().find(path + ":"), std::string::npos) << store.warning();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one warning: " << err;
    }
}

TEST_F(StoreTest, WritingOverACorruptFileReplacesIt) {
    write_file("accept yes\n");
    ::testing::internal::CaptureStderr();
    Store store(path);
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store.set("accept", 1));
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
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(store.get("accept"), 1) << "the value is kept for this run";
}

TEST_F(StoreTest, KeysThatCannotBeWrittenAreRefused) {
    Store store(path);
    ::testing::internal::CaptureStderr();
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
    auto text_of = [](const std::string& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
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
    EXPECT_TRUE(fs::exists(path + ".tmp")) << "the new one was written, not yet renamed";
    Store after(path);
    EXPECT_EQ(after.get("accept"), 1);
    EXPECT_TRUE(after.warning().empty());
    ASSERT_TRUE(after.set("level", 2));
    EXPECT_EQ(read_file(), "accept 1\nlevel 2\n") << "the next write is whole too";
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(MemoryStore, KeepsValuesWithoutAFile) {
    Store store;
    EXPECT_TRUE(store.set("accept", 1));
    EXPECT_EQ(store.get("accept"), 1);
}

}  // namespace
}  // namespace rt
