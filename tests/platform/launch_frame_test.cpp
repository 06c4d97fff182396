// A window shows its launch colour the moment it has a renderer: the first frame SDL's dummy
// driver hands to the "screen" (it writes each presented frame to a BMP file in the working
// folder when SDL_VIDEO_DUMMY_SAVE_FRAMES is set) is that colour, edge to edge, before any
// scene has been drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/platform/sdl/sdl_handles.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "tests/support/scratch_dir.h"

namespace rt {
namespace {

// The frames a window presents while this lives, as the dummy driver saves them.
class SavedFrames {
public:
    SavedFrames() {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(scratch_.path());
        ::setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    }
    ~SavedFrames() {
        ::unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
        std::filesystem::current_path(previous_);
    }
    // Oldest first: the driver numbers them in the order they were presented.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(scratch_.path()))
            if (e.path().extension() == ".bmp") out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    rt_test::ScratchDir scratch_;
    std::filesystem::path previous_;
};

SdlOptions window_options() {
    SdlOptions o;
    o.title = "launch";
    o.width = 64;
    o.height = 36;
    o.report = [](const std::string&) {};
    return o;
}

// How many pixels of the saved frame are not within one step of `want` in each channel.
int pixels_not(const std::string& file, SDL_Color want) {
    sdl::SurfacePtr bmp(SDL_LoadBMP(file.c_str()));
    if (!bmp) return -1;
    sdl::SurfacePtr s(SDL_ConvertSurfaceFormat(bmp.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!s) return -1;
    int off = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (std::abs(p[0] - want.r) > 1 || std::abs(p[1] - want.g) > 1 ||
                std::abs(p[2] - want.b) > 1)
                ++off;
        }
    return off;
}

TEST(LaunchFrame, IsPresentedTheMomentTheWindowExists) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL's dummy driver";
    SavedFrames frames;
    SdlOptions o = window_options();
    o.launch_color = Color{0.2f, 0.6f, 0.4f, 1};
    SdlPlatform platform(o);
    const std::vector<std::string> saved = frames.files();
    ASSERT_EQ(saved.size(), 1u) << "one frame, presented before anything else happened";
    EXPECT_EQ(pixels_not(saved[0], {51, 153, 102, 255}), 0);
}

TEST(LaunchFrame, NoneWithoutAColourOrHeadless) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL's dummy driver";
    struct Case {
        const char* what;
        bool colour, headless;
    };
    for (const Case& c : {Case{"no colour given", false, false},
                          Case{"headless: nobody sees it", true, true}}) {
        SCOPED_TRACE(c.what);
        SavedFrames frames;
        SdlOptions o = window_options();
        if (c.colour) o.launch_color = Color{0.2f, 0.6f, 0.4f, 1};
        o.headless = c.headless;
        SdlPlatform platform(o);
        EXPECT_TRUE(frames.files().empty());
    }
}

}  // namespace
}  // namespace rt
