// Pictures wholly outside the play area are not drawn at all; one that reaches in by a corner,
// turned or not, must still show that corner.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/render_fixture.h"

namespace rt::test {
namespace {

TEST(ClipCull, APictureReachingIntoThePlayAreaIsDrawn) {
    // 1280x500: the play area is 889 pixels wide from x 195, 50 pixels to a unit.
    constexpr float kPlayLeft = 195.5f, kPixelsPerUnit = 50;
    struct Case {
        std::string what;
        float turn;        // degrees
        float centre_px;   // how far left of the play area the 100-pixel square's middle is
        int reached_px;    // a pixel column inside the play area that its corner covers
    };
    const Case cases[] = {
        // Upright, its right edge 5 pixels in.
        {"upright", 0, 45, 198},
        // Turned a quarter of the way round, its tip 10 pixels in: its upright box would not.
        {"turned", 45, 60, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        HeadlessWindow window(1280, 500);
        Camera* camera = add_camera(engine);
        const float x = camera->screen_to_world({kPlayLeft - c.centre_px, 250}, {1280, 500}).x;
        SpriteRenderer* square = add_sprite(engine, "square", "red.svg", {x, 0, 0},
                                            {100 / kPixelsPerUnit, 100 / kPixelsPerUnit}, 0);
        square->object().set_local_euler({0, 0, c.turn});
        const auto image = window.platform->capture(engine);
        ASSERT_TRUE(image);
        EXPECT_TRUE(near(image->at(c.reached_px, 250), {255, 0, 0, 255}))
            << describe(image->at(c.reached_px, 250));
        EXPECT_TRUE(near(image->at(c.reached_px + 12, 250), rgba(kBackground)))
            << "and no further: " << describe(image->at(c.reached_px + 12, 250));
    }
}

}  // namespace
}  // namespace rt::test
