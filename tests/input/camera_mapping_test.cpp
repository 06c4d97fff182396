/*
 * Checks how the camera maps between window pixels and world points. The parameterized tests run
 * for a window of the play area's own shape, a wider one and a taller one, covering the
 * letterboxed viewport, the world area it shows, the round trip in both directions and the picking
 * ray. A separate test covers a window of no size.
 */
#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/scene/camera.h"

namespace rt {
namespace {

struct WindowCase {
    const char* name;
    Vec2 window;
    Viewport expected;  // the 16:9 play area, worked out by hand
};

class CameraMapping : public ::testing::TestWithParam<WindowCase> {
protected:
    // The camera stands off the origin on x and y, so a mapping that ignores its position fails
    // the centre and corner checks.
    CameraMapping() {
        GameObject* o = engine.scene().create("camera");
        o->set_local_position({3, -2, -10});
        camera = o->add<Camera>();
    }
    Engine engine;
    Camera* camera;
};

TEST_P(CameraMapping, LetterboxesThePlayAreaIntoTheWindow) {
    const WindowCase& c = GetParam();
    const Viewport v = camera->viewport(c.window);
    EXPECT_FLOAT_EQ(v.x, c.expected.x);
    EXPECT_FLOAT_EQ(v.y, c.expected.y);
    EXPECT_FLOAT_EQ(v.width, c.expected.width);
    EXPECT_FLOAT_EQ(v.height, c.expected.height);
}

TEST_P(CameraMapping, ThePlayAreaIsTenUnitsTallAroundTheCamera) {
    const Viewport v = camera->viewport(GetParam().window);
    const Vec2 window = GetParam().window;
    // Screen y grows downwards and world y upwards, so the top left corner has the larger world y.
    // With the camera at (3, -2) the corners are near (-5.89, 3) and (11.89, -7).
    const Vec3 top_left = camera->screen_to_world({v.x, v.y}, window);
    const Vec3 bottom_right = camera->screen_to_world({v.x + v.width, v.y + v.height}, window);
    EXPECT_NEAR(top_left.y - bottom_right.y, 10, 1e-4f);
    EXPECT_NEAR(bottom_right.x - top_left.x, 10 * 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR((top_left.x + bottom_right.x) / 2, 3, 1e-4f);
    EXPECT_NEAR((top_left.y + bottom_right.y) / 2, -2, 1e-4f);
}

TEST_P(CameraMapping, ScreenAndWorldPointsRoundTrip) {
    const Vec2 window = GetParam().window;
    // The fractions are of the whole window, so on the phone shapes some points lie in the bars.
    // They must map back too, which rules out clamping to the play area.
    for (float fx : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f})
        for (float fy : {0.0f, 0.31f, 0.5f, 1.0f}) {
            const Vec2 screen{fx * window.x, fy * window.y};  // bars included
            const Vec3 world = camera->screen_to_world(screen, window, 0.5f);
            EXPECT_EQ(world.z, 0.5f);
            const Vec2 back = camera->world_to_screen(world, window);
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
        }
    const Vec3 world{4.25f, -6.5f, 0};
    const Vec3 again = camera->screen_to_world(camera->world_to_screen(world, window), window);
    EXPECT_NEAR(again.x, world.x, 1e-4f);
    EXPECT_NEAR(again.y, world.y, 1e-4f);
}

TEST_P(CameraMapping, RaysStartOnTheCameraPlaneAndLookAhead) {
    const Vec2 window = GetParam().window;
    // An off-centre point, where a perspective ray would lean. The direction expected below is
    // straight ahead, so rays are parallel and only their origins differ.
    const Vec2 screen{window.x * 0.25f, window.y * 0.75f};
    const Ray ray = camera->screen_ray(screen, window);
    const Vec3 through = camera->screen_to_world(screen, window);
    EXPECT_EQ(ray.origin.z, -10);
    EXPECT_NEAR(ray.origin.x, through.x, 1e-5f);
    EXPECT_NEAR(ray.origin.y, through.y, 1e-5f);
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Input, CameraMapping,
    ::testing::Values(WindowCase{"exact_16_9", {1280, 720}, {0, 0, 1280, 720}},
                      // 2400 x 1080: the play area is 1920 wide, bars of 240 left and right.
                      WindowCase{"wide_phone", {2400, 1080}, {240, 0, 1920, 1080}},
                      // 1080 x 1920 portrait: 607.5 tall, bars of 656.25 above and below.
                      WindowCase{"tall_phone", {1080, 1920}, {0, 656.25f, 1080, 607.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMappingDegenerate, AnEmptyWindowMapsToTheOriginWithoutDividingByZero) {
    Engine engine;
    auto* camera = engine.scene().create("camera")->add<Camera>();
    const Vec3 w = camera->screen_to_world({10, 10}, {0, 0}, 2);
    // The requested depth is kept even though x and y fall back to 0.
    EXPECT_EQ(w, (Vec3{0, 0, 2}));
    const Vec2 s = camera->world_to_screen({1, 1, 0}, {0, 0});
    // No pixel is meaningful in an empty window, so the result only has to be finite.
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

}  // namespace
}  // namespace rt
