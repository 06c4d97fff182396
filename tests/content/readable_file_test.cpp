// Every content file is read through one reader: a pipe or a device put where a file should be
// is an error at once, never a wait for a writer or gigabytes read before a limit applies.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "runtime/content/content_error.h"
#include "runtime/content/file_text.h"
#include "runtime/content/json_file.h"
#include "tests/support/finishes_within.h"
#include "tests/support/scratch_dir.h"

namespace rt {
namespace {

TEST(ReadFileText, APipeOrADeviceIsRefusedAtOnceAndAFileIsReadWhole) {
    rt_test::ScratchDir scratch;
    const std::string path = scratch.file("scene.json");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* error;  // empty: read whole
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "is not a regular file (a pipe or a device)"},
        {"a link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
         "is not a regular file (a pipe or a device)"},
        {"a folder", [&] { std::filesystem::create_directory(path); }, "is a folder, not a file"},
        {"a link to a file",
         [&] {
             // The stream is a temporary, closed at the end of this statement, so the contents are
             // on disk before anything reads them.
             std::ofstream(scratch.file("real.json")) << "{}";
             // A relative link target is resolved from the folder that holds the link, so this
             // reaches the real.json just written.
             ASSERT_EQ(::symlink("real.json", path.c_str()), 0);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, so whatever the last one made must go first or mkfifo and
        // symlink would fail. A link is removed itself, not its target.
        std::filesystem::remove_all(path);
        c.make();
        // Opening a pipe to read normally waits for a writer, so the read runs under a time limit
        // rather than hanging the whole test run.
        const rt_test::Outcome outcome = rt_test::finishes_within(std::chrono::seconds(5), [&] {
            const FileText file = read_file_text(path, 4u << 20);
            // A refusal needs both: no text and exactly this error. An empty expected error means
            // the text must equal the file's contents.
            return *c.error ? !file.text && file.error == c.error : file.text == "{}";
        });
        EXPECT_STREQ(rt_test::to_string(outcome), "passed");
    }
}

TEST(ReadFileText, APipeForASceneIsAContentErrorNamingTheFile) {
    rt_test::ScratchDir scratch;
    const std::string path = scratch.file("play.json");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    const rt_test::Outcome outcome = rt_test::finishes_within(std::chrono::seconds(5), [&] {
        try {
            read_json_file(path);
        } catch (const ContentError& e) {
            return std::string(e.what()).find("play.json") != std::string::npos &&
                   e.problem.find("is not a regular file") != std::string::npos;
        }
        // Getting here means the pipe was read without an error, which fails the test.
        return false;
    });
    EXPECT_STREQ(rt_test::to_string(outcome), "passed");
}

}  // namespace
}  // namespace rt
