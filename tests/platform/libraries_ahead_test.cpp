// The image and font libraries are opened ahead, on a thread of their own, only when the disk
// cache shows a start will need them; a start with its pictures and texts kept opens neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/platform/sdl/sprite_libraries_ahead.h"
#include "tests/support/scratch_dir.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(library) != std::string::npos;
}

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(LibrariesAhead, OnlyACacheWithoutPicturesOrLineDistanceOpensThem) {
    struct Case {
        const char* what;
        const char* file;  // made inside the folder; null for none
        bool folder;       // whether the folder is there at all
        bool pictures_missing, line_distance_missing;
    };
    const Case cases[] = {
        {"no folder", nullptr, false, true, true},
        {"an empty folder", nullptr, true, true, true},
        {"only a file being written", ".tmp-backdrop", true, true, true},
        {"a kept picture", "backdrop-1313x753-00ff.px", true, false, true},
        {"the kept line distance", "font-line-distance-00ff.px", true, false, false},
        {"only kept texts", "text-0123-00ff.px", true, false, true},
    };
    for (const Case& c : cases) {
        rt_test::ScratchDir scratch;
        const fs::path dir = scratch.path() / "cache";
        if (c.folder) fs::create_directories(dir);
        if (c.file) touch(dir / c.file);
        EXPECT_EQ(sdl::no_pictures_kept(dir.string()), c.pictures_missing) << c.what;
        EXPECT_EQ(sdl::no_line_distance_kept(dir.string()), c.line_distance_missing) << c.what;
    }
    // No folder given keeps nothing between runs: there is no start to tell.
    EXPECT_FALSE(sdl::no_pictures_kept(""));
    EXPECT_FALSE(sdl::no_line_distance_kept(""));
}

TEST(LibrariesAhead, AStartWithItsCacheKeptOpensNeitherLibrary) {
    rt_test::ScratchDir scratch;
    touch(scratch.path() / "sprites" / "backdrop-1313x753-00ff.px");
    touch(scratch.path() / "texts" / "font-line-distance-00ff.px");
    // An earlier test in this process may have opened them; then only what was asked is told.
    const bool image_before = mapped("libSDL2_image"), font_before = mapped("libSDL2_ttf");
    {
        sdl::LibrariesAhead ahead((scratch.path() / "sprites").string(),
                                  (scratch.path() / "texts").string());
        EXPECT_FALSE(ahead.opening_images());
        EXPECT_FALSE(ahead.opening_fonts());
    }
    EXPECT_TRUE(image_before || !mapped("libSDL2_image"));
    EXPECT_TRUE(font_before || !mapped("libSDL2_ttf"));
}

TEST(LibrariesAhead, AnEmptyCacheOpensBothBeforeAnythingAsksForThem) {
    rt_test::ScratchDir scratch;
    {
        sdl::LibrariesAhead ahead((scratch.path() / "sprites").string(),
                                  (scratch.path() / "texts").string());
        EXPECT_TRUE(ahead.opening_images());
        EXPECT_TRUE(ahead.opening_fonts());
    }  // waits for them to be open
    EXPECT_TRUE(mapped("libSDL2_image"));
    EXPECT_TRUE(mapped("libSDL2_ttf"));
}

}  // namespace
}  // namespace rt::test
