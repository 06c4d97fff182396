// Links go to the system's opener only when they are web, mail or store links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/platform/sdl/sdl_links.h"
#include "tests/support/scratch_dir.h"

namespace rt::sdl {
namespace {

// allowed() is static, so the table needs no opener object; the upper-case HTTP row holds it to
// matching the scheme whatever its case.
TEST(SdlLinks, OnlyWebMailAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.example.tidyup", true},
        {"mailto:hello@example.org", true},
        {"https://", false},  // nothing after the scheme
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"--help", false},                     // would read as an option to an opener
        {"https://example.org/a b", false},    // spaces
        {"https://example.org/\n--x", false},  // control characters
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlLinkOpener::allowed(c.url), c.allowed) << c.url;
}

TEST(SdlLinks, OurOwnPagesOpenButNoOtherFile) {
    namespace fs = std::filesystem;
    rt_test::ScratchDir scratch;
    const fs::path dir = scratch.path() / "tidy links";
    fs::create_directories(dir);
    // The temporary stream closes at the end of its statement, so the file is on disk before
    // allowed() looks for it.
    std::ofstream(dir / "privacy.md") << "# Privacy\n";
    std::ofstream(dir / "run.sh") << "echo\n";
    // The folder's space is written as %20, as a URL needs it, so privacy.md is found only if
    // allowed() decodes the path before looking on disk.
    const std::string base =
        "file://" + (dir.string().substr(0, dir.string().find("tidy links"))) + "tidy%20links/";
    EXPECT_TRUE(SdlLinkOpener::allowed(base + "privacy.md"));
    EXPECT_FALSE(SdlLinkOpener::allowed(base + "run.sh"));      // not a document
    EXPECT_FALSE(SdlLinkOpener::allowed(base + "missing.md"));  // not there
    // After only two slashes, "relative" stands where a file URL has its host, so this names no
    // absolute path.
    EXPECT_FALSE(SdlLinkOpener::allowed("file://relative/privacy.md"));
}

TEST(SdlLinks, RefusedLinkIsToldAndNotOpened) {
    SdlLinkOpener opener;
    ::testing::internal::CaptureStderr();
    // The capture must already be running here; GetCapturedStderr() below ends it and hands back
    // the text.
    opener.open("file:///etc/passwd");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not opening"), std::string::npos);
}

TEST(SdlLinks, StoreFileLivesInTheUsersDataFolder) {
    // Kept away from the real home folder.
    rt_test::ScratchDir scratch;
    const std::string data = scratch.file("data_home");
    // The final 1 replaces a value already set. This has to come before default_store_path(),
    // whose result must start with this folder.
    ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
    const std::string path = default_store_path();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.starts_with(data)) << path;
    EXPECT_TRUE(path.ends_with("/tidyup/prefs.txt")) << path;
    // The test makes no tidyup folder itself, so it must exist by the time default_store_path()
    // returns.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path).parent_path()));
}

}  // namespace
}  // namespace rt::sdl
