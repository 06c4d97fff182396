/*
 * Checks that a file is replaced as a whole or not at all, both by a single call and by a writer
 * fed in pieces. The failures are real ones from the system, and they are judged by the error text
 * and by what is on the disk afterwards. Each test works in a TempAssets folder of its own.
 */
#include "runtime/content/file_write.h"

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/content/temp_assets.h"

namespace rt_test {
namespace {

// A file that cannot be opened reads as an empty text, which the comparisons below would notice.
std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WriteFileWhole, ReplacesTheFileAndLeavesNoTemporary) {
    TempAssets dir;
    const std::string path = dir.write("out.json", "old");
    std::string error;
    ASSERT_TRUE(rt::write_file_whole(path, "new text", error)) << error;
    EXPECT_EQ(text_of(path), "new text");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// A disk that fills up halfway, as a file size limit in a child process: the old file stays
// whole, the half-written temporary goes, and the reason comes back.
TEST(WriteFileWhole, ADiskThatFillsUpLeavesTheOldFileWhole) {
    TempAssets dir;
    const std::string path = dir.write("out.json", "the old file, whole");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which by default kills the process. With the signal
        // ignored the write fails with an error instead, and that is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is set after the fork and so binds the child alone. 1000 bytes let the 5000
        // byte text start but not finish.
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // The child answers through its exit code, 0 when the write failed with the expected
        // message. It leaves by _exit, which runs no destructors, so the folder stays for the
        // parent to look at.
        const bool ok = rt::write_file_whole(path, std::string(5000, 'x'), error);
        ::_exit(!ok && error.find(path + ": cannot write the file (") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failure was not reported";
    EXPECT_EQ(text_of(path), "the old file, whole");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(WholeFileWriter, PiecesAppearOnlyWhenFinishedAndAFailedPieceFailsTheFile) {
    TempAssets dir;
    const std::string path = dir.path("events.jsonl");
    rt::WholeFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path, error));
    writer.append("one\n");
    writer.append("two\n");
    EXPECT_FALSE(std::filesystem::exists(path)) << "half a log is never in place";
    ASSERT_TRUE(writer.finish(error)) << error;
    EXPECT_EQ(text_of(path), "one\ntwo\n");

    // Every write to /dev/full fails for want of space. append returns nothing to check here, so
    // the lost piece has to come out of finish.
    rt::WholeFileWriter full;
    ASSERT_TRUE(full.open("/dev/full", error));
    full.append("lost\n");
    EXPECT_FALSE(full.finish(error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is written in place";
}

}  // namespace
}  // namespace rt_test
