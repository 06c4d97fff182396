#include "runtime/content/file_write.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/content/temp_assets.h"
#include "tests/support/full_disk.h"

namespace rt_test {
namespace {

// A file that cannot be opened reads as an empty text, which the comparisons below would notice.
std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, sorted: what a write left behind.
std::vector<std::string> entries_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFileWhole, ReplacesTheFileAndLeavesNoTemporary) {
    TempAssets dir;
    const std::string path = dir.write("out.json", "old");
    std::string error;
    ASSERT_TRUE(rt::write_file_whole(path, "new text", error)) << error;
    EXPECT_EQ(text_of(path), "new text");
    EXPECT_EQ(entries_in(dir.dir()), std::vector<std::string>{"out.json"});
}

// A disk that fills up halfway, as a file size limit in a child process: the old file stays
// whole, the half-written temporary goes, and the reason comes back.
TEST(WriteFileWhole, ADiskThatFillsUpLeavesTheOldFileWhole) {
    TempAssets dir;
    const std::string path = dir.write("out.json", "the old file, whole");
    EXPECT_TRUE(rt_test::refused_on_a_full_disk(path, 1000, [&](std::string& error) {
        return rt::write_file_whole(path, std::string(5000, 'x'), error);
    })) << "the failure was not reported";
    EXPECT_EQ(text_of(path), "the old file, whole");
    EXPECT_EQ(entries_in(dir.dir()), std::vector<std::string>{"out.json"});
}

// Two games writing one file at once: each writes a temporary of its own, so neither writes into
// the other's and whichever renames last leaves its file whole. With one shared temporary the
// second opened (and truncated) the first's, and the first renamed what was left of it.
TEST(WriteFileWhole, TwoWritersAtOnceNeverShareATemporary) {
    TempAssets dir;
    const std::string path = dir.write("prefs.txt", "the old file\n");
    std::string first, second;
    ASSERT_EQ(rt::write_temporary_beside(path, "first writer\n", first), 0);
    ASSERT_EQ(rt::write_temporary_beside(path, "second writer, longer\n", second), 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(text_of(path), "the old file\n") << "nothing is in place before its rename";
    ASSERT_EQ(rt::put_in_place(second, path), 0);
    EXPECT_EQ(text_of(path), "second writer, longer\n");
    ASSERT_EQ(rt::put_in_place(first, path), 0);
    EXPECT_EQ(text_of(path), "first writer\n") << "the last rename wins, whole";
    EXPECT_EQ(entries_in(dir.dir()), std::vector<std::string>{"prefs.txt"});
}

// Someone else's link where the temporary used to go, or at the file itself: neither is
// followed, and the file the link points at is left as it was.
TEST(WriteFileWhole, NoWriteFollowsALinkSomeoneLeft) {
    for (const std::string link : {"state.json.tmp", "state.json"}) {
        TempAssets dir;
        const std::string victim = dir.write("victim.txt", "not yours\n");
        const std::string path = dir.path("state.json");
        std::filesystem::create_symlink(victim, dir.path(link));
        std::string error;
        ASSERT_TRUE(rt::write_file_whole(path, "{}\n", error)) << error;
        EXPECT_EQ(text_of(victim), "not yours\n") << "written through " << link;
        EXPECT_EQ(text_of(path), "{}\n");
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << "the file is a file of its own";
    }
}

TEST(WriteFileWhole, ADeviceIsWrittenInPlaceAndAMissingFolderIsNotMade) {
    TempAssets dir;
    std::string error;
    EXPECT_FALSE(rt::write_file_whole("/dev/full", "lost\n", error));
    EXPECT_NE(error.find("/dev/full: cannot write the file (No space left on device)"),
              std::string::npos)
        << error;
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is written in place";
    EXPECT_TRUE(rt::write_file_whole("/dev/null", "gone\n", error)) << error;
    const std::string fifo = dir.path("unread.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(rt::write_file_whole(fifo, "{}\n", error)) << "a pipe nobody reads never waits";
    EXPECT_EQ(error, fifo + ": cannot write the file (a pipe that nobody reads)");

    const std::string nowhere = dir.path("nofolder/x.json");
    EXPECT_FALSE(rt::write_file_whole(nowhere, "{}\n", error));
    EXPECT_EQ(error, nowhere + ": cannot write the file (No such file or directory)");
    EXPECT_FALSE(std::filesystem::exists(dir.path("nofolder")));
}

}  // namespace
}  // namespace rt_test
