// The SDL platform drawing real frames headless: colours where sprites must be, drawing order,
// blending, the letterbox bars, and the screenshot file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL_image.h>

#include "runtime/media/materials.h"
#include "runtime/platform/sdl/sdl_handles.h"
#include "tests/platform/render_fixture.h"
#include "tests/support/scratch_dir.h"

namespace rt::test {
namespace {

constexpr sdl::Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kCyan{0, 255, 255, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

sdl::Rgba blend(sdl::Rgba src, float alpha, sdl::Rgba dst) {
    auto mix = [&](int s, int d) {
        return static_cast<std::uint8_t>(s * alpha + d * (1 - alpha) + 0.5f);
    };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

#define EXPECT_PIXEL(image, engine, x, y, colour)                                         \
    do {                                                                                  \
        const sdl::Rgba got = pixel_at(image, engine, {x, y});                            \
        EXPECT_TRUE(near(got, colour)) << "at world (" << (x) << ", " << (y) << "): got " \
                                       << describe(got) << ", want " << describe(colour); \
    } while (0)

class FixtureScene : public ::testing::Test {
protected:
    void SetUp() override {
        build_fixture_scene(engine);
        auto shot = window.platform->capture(engine);
        ASSERT_TRUE(shot);
        image = *shot;
    }
    Engine engine;
    HeadlessWindow window{1000, 400};  // wider than 16:9: bars left and right
    sdl::Image image;
};

TEST_F(FixtureScene, OrderAndAlphaDecideWhatShows) {
    const sdl::Rgba background = rgba(kBackground);
    const sdl::Rgba green{0, 192, 0, 255};
    EXPECT_PIXEL(image, engine, -3.5f, -1.5f, kBlue);  // blue alone
    EXPECT_PIXEL(image, engine, -1.0f, -1.0f, kRed);   // red (order 2) over blue (order 0)
    EXPECT_PIXEL(image, engine, 1.0f, 1.0f, kRed);     // red over half-clear green (order 1)
    EXPECT_PIXEL(image, engine, 2.5f, 2.5f, blend(green, 128 / 255.0f, background));
    EXPECT_PIXEL(image, engine, 3.7f, -3.0f, kYellow);  // equal order: yellow where cyan is not
    EXPECT_PIXEL(image, engine, 4.2f, -3.0f, kCyan);    // and cyan, made later, on top of it
    EXPECT_PIXEL(image, engine, 5.0f, 0.0f, background);
}

TEST_F(FixtureScene, BarsTakeTheBorderColourBeyondTheWidestView) {
    const sdl::Rgba border = rgba(SdlOptions{}.border);
    ASSERT_EQ(image.width, 1000);
    ASSERT_EQ(image.height, 400);
    // 1000 x 400 is wider than the widest view (2.4 : 1, 960 pixels): bars of 20 pixels each
    // side; the view around the 711 pixels of play area takes the background.
    for (int y : {0, 200, 399}) {
        EXPECT_TRUE(near(image.at(0, y), border)) << describe(image.at(0, y));
        EXPECT_TRUE(near(image.at(18, y), border)) << describe(image.at(18, y));
        EXPECT_TRUE(near(image.at(22, y), rgba(kBackground))) << describe(image.at(22, y));
        EXPECT_TRUE(near(image.at(977, y), rgba(kBackground))) << describe(image.at(977, y));
        EXPECT_TRUE(near(image.at(981, y), border)) << describe(image.at(981, y));
        EXPECT_TRUE(near(image.at(999, y), border)) << describe(image.at(999, y));
    }
}

TEST_F(FixtureScene, TextAndParticlesLeaveMarks) {
    auto count_unlike_background = [&](Vec2 from, Vec2 to) {
        int n = 0;
        for (float y = from.y; y <= to.y; y += 0.05f)
            for (float x = from.x; x <= to.x; x += 0.05f)
                if (!near(pixel_at(image, engine, {x, y}), rgba(kBackground), 8)) ++n;
        return n;
    };
    EXPECT_GT(count_unlike_background({-1.5f, 3.6f}, {1.5f, 4.4f}), 50);   // the label
    EXPECT_GT(count_unlike_background({-7.5f, 1.0f}, {-3.5f, 4.5f}), 50);  // the sparks
    EXPECT_EQ(count_unlike_background({5.5f, 2.0f}, {7.5f, 4.5f}), 0);     // and nothing else
}

TEST_F(FixtureScene, ScreenshotIsAPngOfTheFrame) {
    rt_test::ScratchDir scratch;
    const std::string path = scratch.file("fixture.png");
    ASSERT_TRUE(window.platform->save_screenshot(engine, path));
    // The frame after: a still scene draws the same pixels from its second frame on (the first
    // stretches its pictures, later ones copy them composed, a channel may differ by one or two).
    const auto frame = window.platform->capture(engine);
    ASSERT_TRUE(frame);
    sdl::SurfacePtr png(IMG_Load(path.c_str()));
    ASSERT_TRUE(png) << IMG_GetError();
    sdl::SurfacePtr rgba32(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba32);
    ASSERT_EQ(rgba32->w, frame->width);
    ASSERT_EQ(rgba32->h, frame->height);
    EXPECT_EQ(std::memcmp(rgba32->pixels, frame->pixels.data(), frame->pixels.size() * 4), 0);
    // Regenerates the picture in the docs when asked to.
    if (const char* out = std::getenv("TIDY_FIXTURE_SCREENSHOT")) {
        EXPECT_TRUE(window.platform->save_screenshot(engine, out));
    }
}

TEST(SdlRender, ScreenshotToAnUnwritablePlaceFailsWithAMessage) {
    Engine engine;
    HeadlessWindow window(64, 36);
    add_camera(engine);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(window.platform->save_screenshot(engine, "/proc/no/such/dir/shot.png"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("/proc/no/such/dir/shot.png"),
              std::string::npos);
}

TEST(SdlRender, TallWindowGetsBarsAboveAndBelowTheSquarestView) {
    Engine engine;
    HeadlessWindow window(320, 480);
    add_camera(engine);
    auto image = window.platform->capture(engine);
    ASSERT_TRUE(image);
    // 320 / (5/4) = 256 pixels of view, centred: bars of 112 above and below.
    const sdl::Rgba border = rgba(SdlOptions{}.border);
    EXPECT_TRUE(near(image->at(160, 110), border));
    EXPECT_TRUE(near(image->at(160, 114), rgba(kBackground)));
    EXPECT_TRUE(near(image->at(160, 365), rgba(kBackground)));
    EXPECT_TRUE(near(image->at(160, 370), border));
}

// Beside the play area only the backdrop shows: a sprite wider than the window is cut at the play
// area's edge unless it is backdrop, which goes on to the view's edge.
TEST(SdlRender, OnlyTheBackdropIsDrawnBesideThePlayArea) {
    struct Case {
        const char* window;
        Vec2 size;
        Vec2 inside, beside;  // pixels in the play area and in the view beside it
    };
    const Case cases[] = {
        {"wide", {1280, 500}, {640, 250}, {100, 250}},   // play area 889 wide from x 195
        {"tall", {1000, 750}, {500, 375}, {500, 60}},    // play area 562 tall from y 94
    };
    for (const Case& c : cases) {
        for (bool backdrop : {false, true}) {
            SCOPED_TRACE(std::string(c.window) + (backdrop ? ", backdrop" : ", not backdrop"));
            Engine engine;
            HeadlessWindow window(static_cast<int>(c.size.x), static_cast<int>(c.size.y));
            add_camera(engine);
            add_sprite(engine, "wall", "red.svg", {0, 0, 0}, {40, 40}, 0)->backdrop = backdrop;
            auto image = window.platform->capture(engine);
            ASSERT_TRUE(image);
            const auto at = [&](Vec2 p) {
                return image->at(static_cast<int>(p.x), static_cast<int>(p.y));
            };
            EXPECT_TRUE(near(at(c.inside), kRed)) << describe(at(c.inside));
            const sdl::Rgba beside = backdrop ? kRed : rgba(kBackground);
            EXPECT_TRUE(near(at(c.beside), beside)) << describe(at(c.beside));
        }
    }
}

TEST(SdlRender, TurnsAndMirrorsMoveTheMarkedCorner) {
    struct Case {
        const char* what;
        Vec3 euler, scale;
        Vec2 black;  // where the black quarter must land, in units of the sprite's half size
    };
    const Case cases[] = {
        {"as drawn", {0, 0, 0}, {1, 1, 1}, {1, 1}},
        {"turned 90 degrees counter-clockwise", {0, 0, 90}, {1, 1, 1}, {-1, 1}},
        {"mirrored in x", {0, 0, 0}, {-1, 1, 1}, {-1, 1}},
        {"mirrored in y", {0, 0, 0}, {1, -1, 1}, {1, -1}},
        {"mirrored in x and turned 90", {0, 0, 90}, {-1, 1, 1}, {-1, -1}},
        {"scaled twice as wide", {0, 0, 0}, {2, 1, 1}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        HeadlessWindow window(640, 360);
        add_camera(engine);
        SpriteRenderer* s = add_sprite(engine, "mark", "corner.svg", {0, 0, 0}, {4, 4}, 0);
        s->object().set_local_euler(c.euler);
        s->object().set_local_scale(c.scale);
        auto image = window.platform->capture(engine);
        ASSERT_TRUE(image);
        const float q = 1;  // a quarter of the sprite's side
        EXPECT_PIXEL(*image, engine, c.black.x * q, c.black.y * q, kBlack);
        EXPECT_PIXEL(*image, engine, -c.black.x * q, -c.black.y * q, kWhite);
    }
}

TEST(SdlRender, TiledSpriteRepeatsAndScrollsWithItsSharedMaterial) {
    Materials::global().clear();
    Engine engine;
    HeadlessWindow window(640, 360);
    add_camera(engine);
    // Two repeats of a red|blue tile across 8 units; two renderers share one material.
    for (float y : {2.0f, -2.0f}) {
        SpriteRenderer* s = add_sprite(engine, "bg", "halves.svg", {0, y, 0}, {8, 2}, 0);
        s->tiled = true;
        s->tile = {4, 2};
        s->material = "sky";
    }
    auto before = window.platform->capture(engine);
    ASSERT_TRUE(before);
    for (float y : {2.0f, -2.0f}) {
        EXPECT_PIXEL(*before, engine, -3.0f, y, kRed);
        EXPECT_PIXEL(*before, engine, -1.0f, y, kBlue);
        EXPECT_PIXEL(*before, engine, 1.0f, y, kRed);
        EXPECT_PIXEL(*before, engine, 3.0f, y, kBlue);
    }
    // Half a tile of offset slides the picture half a tile towards -x: the halves swap.
    Materials::global().set_offset("sky", {0.5f, 0});
    auto after = window.platform->capture(engine);
    ASSERT_TRUE(after);
    for (float y : {2.0f, -2.0f}) {
        EXPECT_PIXEL(*after, engine, -3.0f, y, kBlue);
        EXPECT_PIXEL(*after, engine, -1.0f, y, kRed);
        EXPECT_PIXEL(*after, engine, 1.0f, y, kBlue);
        EXPECT_PIXEL(*after, engine, 3.0f, y, kRed);
    }
    Materials::global().clear();
}

TEST(SdlRender, HiddenThingsAreNotDrawn) {
    Engine engine;
    HeadlessWindow window(640, 360);
    add_camera(engine);
    SpriteRenderer* disabled = add_sprite(engine, "disabled", "red.svg", {-4, 0, 0}, {2, 2}, 0);
    disabled->set_enabled(false);
    SpriteRenderer* inactive = add_sprite(engine, "inactive", "red.svg", {0, 0, 0}, {2, 2}, 0);
    inactive->object().set_active(false);
    SpriteRenderer* clear = add_sprite(engine, "clear", "red.svg", {4, 0, 0}, {2, 2}, 0, 0);
    (void)clear;
    // Alpha above 1 draws as 1, not wrapped round to something faint.
    add_sprite(engine, "over", "blue.svg", {0, 3, 0}, {2, 2}, 0, 3.0f);
    auto image = window.platform->capture(engine);
    ASSERT_TRUE(image);
    for (float x : {-4.0f, 0.0f, 4.0f}) EXPECT_PIXEL(*image, engine, x, 0.0f, rgba(kBackground));
    EXPECT_PIXEL(*image, engine, 0.0f, 3.0f, kBlue);
}

}  // namespace
}  // namespace rt::test
