#include "runtime/services/store.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace rt {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("store_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.txt").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    void write_file(const std::string& text) { std::ofstream(path) << text; }
    std::string read_file() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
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
        "accept 1\nvolume loud\n",      // not a number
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
        EXPECT_FALSE(store.has("accept")) << text;
        EXPECT_EQ(store.get("accept"), 0) << "nothing of a corrupt file is believed";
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

TEST(MemoryStore, KeepsValuesWithoutAFile) {
    Store store;
    EXPECT_TRUE(store.set("accept", 1));
    EXPECT_EQ(store.get("accept"), 1);
}

}  // namespace
}  // namespace rt
