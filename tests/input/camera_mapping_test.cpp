/*
 * Checks how a camera maps between window pixels and world units. The parameterized tests run the
 * same checks for three window shapes against one camera placed off the origin, so a mapping that
 * forgot the camera's position would fail. The later tests cover the view that grows beyond the
 * play area, clamping a point to that area, and a window of no size.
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
    // The odd position (3, -2) is the centre the play area must have in the tests below; -10 is
    // the depth the rays must start from.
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
    // The corners of the play area in pixels are turned into world points. Pixel y grows downwards
    // and world y upwards, so the top left corner has the larger world y.
    const Vec3 top_left = camera->screen_to_world({v.x, v.y}, window);
    const Vec3 bottom_right = camera->screen_to_world({v.x + v.width, v.y + v.height}, window);
    EXPECT_NEAR(top_left.y - bottom_right.y, 10, 1e-4f);
    // Ten units tall at 16:9 is about 17.78 wide, whatever the window's shape.
    EXPECT_NEAR(bottom_right.x - top_left.x, 10 * 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR((top_left.x + bottom_right.x) / 2, 3, 1e-4f);
    EXPECT_NEAR((top_left.y + bottom_right.y) / 2, -2, 1e-4f);
}

TEST_P(CameraMapping, ScreenAndWorldPointsRoundTrip) {
    const Vec2 window = GetParam().window;
    // The fractions cover the window's edges, its middle and uneven points between, so a swapped
    // axis or a lost offset shows up.
    for (float fx : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f})
        for (float fy : {0.0f, 0.31f, 0.5f, 1.0f}) {
            const Vec2 screen{fx * window.x, fy * window.y};  // bars included
            // The last argument is the world z wanted for the result; it comes back unchanged and
            // has no effect on x and y.
            const Vec3 world = camera->screen_to_world(screen, window, 0.5f);
            EXPECT_EQ(world.z, 0.5f);
            const Vec2 back = camera->world_to_screen(world, window);
            // The tolerance is in pixels here, where values run into the thousands, so it is
            // looser than the one for world units below.
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
        }
    // The other direction, starting from a world point, which catches errors that cancel out when
    // starting from the screen.
    const Vec3 world{4.25f, -6.5f, 0};
    const Vec3 again = camera->screen_to_world(camera->world_to_screen(world, window), window);
    EXPECT_NEAR(again.x, world.x, 1e-4f);
    EXPECT_NEAR(again.y, world.y, 1e-4f);
}

TEST_P(CameraMapping, RaysStartOnTheCameraPlaneAndLookAhead) {
    const Vec2 window = GetParam().window;
    // An off-centre point. In the 2400 x 1080 window it is pixel (600, 810): x is (600 - 240) /
    // 1920 = 0.1875 across the play area, so world x is 3 + (0.1875 - 0.5) * 17.78, about -2.56,
    // and y is -2 - 2.5 = -4.5.
    const Vec2 screen{window.x * 0.25f, window.y * 0.75f};
    const Ray ray = camera->screen_ray(screen, window);
    const Vec3 through = camera->screen_to_world(screen, window);
    EXPECT_EQ(ray.origin.z, -10);
    EXPECT_NEAR(ray.origin.x, through.x, 1e-5f);
    EXPECT_NEAR(ray.origin.y, through.y, 1e-5f);
    // The direction is the same for any pixel because the projection is flat: rays run parallel
    // instead of spreading from one point.
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

// The last argument names each test after its case; googletest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Input, CameraMapping,
    ::testing::Values(WindowCase{"exact_16_9", {1280, 720}, {0, 0, 1280, 720}},
                      // 2400 x 1080: the play area is 1920 wide, bars of 240 left and right.
                      WindowCase{"wide_phone", {2400, 1080}, {240, 0, 1920, 1080}},
                      // 1080 x 1920 portrait: 607.5 tall, bars of 656.25 above and below.
                      WindowCase{"tall_phone", {1080, 1920}, {0, 656.25f, 1080, 607.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The view grows around the play area to fill the window, up to 2.4 : 1 and 5 : 4; it never
// holds less than the play area, whatever the limits.
TEST(CameraView, FillsTheWindowUpToTheWidestAndSquarestShapes) {
    struct Case {
        const char* name;
        Vec2 window;
        Viewport expected;
    };
    // Beyond a limit the view is cut and centred. At 3000 x 1000 the widest view is 2.4 * 1000 =
    // 2400, leaving 300 on each side; at 1000 x 1000 the height is 1000 / 1.25 = 800, leaving 100
    // above and below.
    const Case cases[] = {
        {"16:9", {1280, 720}, {0, 0, 1280, 720}},
        {"19.5:9 phone", {2340, 1080}, {0, 0, 2340, 1080}},
        {"2.4:1", {2400, 1000}, {0, 0, 2400, 1000}},
        {"3:1, beyond the widest", {3000, 1000}, {300, 0, 2400, 1000}},
        {"4:3 tablet", {2048, 1536}, {0, 0, 2048, 1536}},
        {"5:4", {1280, 1024}, {0, 0, 1280, 1024}},
        {"square, beyond the squarest", {1000, 1000}, {0, 100, 1000, 800}},
    };
    Engine engine;
    auto* camera = engine.scene().create("camera")->add<Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Viewport v = camera->view(c.window);
        EXPECT_FLOAT_EQ(v.x, c.expected.x);
        EXPECT_FLOAT_EQ(v.y, c.expected.y);
        EXPECT_FLOAT_EQ(v.width, c.expected.width);
        EXPECT_FLOAT_EQ(v.height, c.expected.height);
    }
    // A portrait picture (the camera's aspect the window's own) is the whole window.
    camera->aspect = 1080.0f / 2340;
    // The aspect is now about 0.46, far narrower than 5:4, yet nothing is cut: the play area
    // itself has that shape and the view may not be smaller.
    const Viewport portrait = camera->view({1080, 2340});
    EXPECT_FLOAT_EQ(portrait.width, 1080);
    EXPECT_NEAR(portrait.height, 2340, 1e-3f);
}

TEST(CameraView, ClampingKeepsAPointInThePlayAreaAroundTheCamera) {
    Engine engine;
    GameObject* o = engine.scene().create("camera");
    o->set_local_position({3, -2, -10});
    auto* camera = o->add<Camera>();
    // Half of the 10 unit height times the aspect, about 8.89. With the camera at (3, -2) the play
    // area spans x from -5.89 to 11.89 and y from -7 to 3.
    const float half_width = 5 * 16.0f / 9.0f;
    const struct {
        Vec3 in, out;
    } cases[] = {
        {{4, -1, 0.5f}, {4, -1, 0.5f}},                          // inside: unchanged
        {{4.6f, -9.66f, 0}, {4.6f, -7, 0}},                      // below the floor
        {{30, 10, 0}, {3 + half_width, 3, 0}},                   // a corner beyond the window
        {{-30, -2, 0}, {3 - half_width, -2, 0}},                 // far left
    };
    for (const auto& c : cases) {
        // Each axis is clamped on its own, so a point too low keeps its x, and z passes through
        // untouched.
        const Vec3 got = camera->clamp_to_play_area(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-5f);
        EXPECT_NEAR(got.y, c.out.y, 1e-5f);
        EXPECT_EQ(got.z, c.out.z);
    }
}

TEST(CameraMappingDegenerate, AnEmptyWindowMapsToTheOriginWithoutDividingByZero) {
    Engine engine;
    auto* camera = engine.scene().create("camera")->add<Camera>();
    const Vec3 w = camera->screen_to_world({10, 10}, {0, 0}, 2);
    EXPECT_EQ(w, (Vec3{0, 0, 2}));
    const Vec2 s = camera->world_to_screen({1, 1, 0}, {0, 0});
    // The exact pixel is left open; what matters is that no infinity or NaN reaches later code.
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

}  // namespace
}  // namespace rt
