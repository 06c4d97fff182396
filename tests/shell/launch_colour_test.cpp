// The window's launch colour is the consent screen's own: held against the screen once it is
// drawn, it is the colour around the panel, so the picture that follows it does not flash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "runtime/platform/sdl/sdl_platform.h"
#include "shell/scenes.h"
#include "tests/shell/shell_game.h"

namespace game::testing {
namespace {

class LaunchColour : public ShellTest {};

TEST_F(LaunchColour, IsTheConsentScreensBackdrop) {
    ShellGame game;
    const std::optional<rt::Color> launch = game.files.background_of(kConsentScene);
    ASSERT_TRUE(launch) << "the consent scene's camera names no colour";
    game.launch(kConsentScene);
    for (int n = 0; n < 3; ++n) game.frame();
    rt::SdlOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    rt::SdlPlatform platform(o);
    const auto image = platform.capture(game.engine);
    ASSERT_TRUE(image);
    // The mean of the outermost rows and columns: the backdrop's gradient and its bubbles.
    double sum[3] = {0, 0, 0};
    int n = 0;
    auto add = [&](int x, int y) {
        const rt::sdl::Rgba c = image->at(x, y);
        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        ++n;
    };
    for (int x = 0; x < image->width; ++x) add(x, 0), add(x, image->height - 1);
    for (int y = 0; y < image->height; ++y) add(0, y), add(image->width - 1, y);
    const float want[3] = {launch->r, launch->g, launch->b};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sum[i] / n, want[i] * 255, 8) << "channel " << i;
}

}  // namespace
}  // namespace game::testing
