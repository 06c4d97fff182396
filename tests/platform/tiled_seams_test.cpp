// A tiled picture is drawn as pieces cut at its tile edges. Where two pieces meet the picture
// must go on as if it were whole, at any window size, whichever way the frame draws it: directly
// on the frame it first shows, from its composed copy on the frames after.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "runtime/media/materials.h"
#include "runtime/platform/sdl/steady_draws.h"
#include "tests/platform/render_fixture.h"

namespace rt::test {
namespace {

constexpr int kTolerance = 2;  // levels a channel

// blocks.svg is a red and a blue half crossed by a yellow band, each many pixels wide: the art
// itself has no line one pixel wide.
struct TiledWall {
    const char* name;
    Vec3 position;
    Vec2 size, tile;
    float alpha;
    Vec2 offset;  // of its material, in tiles
};

constexpr TiledWall kWalls[] = {
    // Like a room's wall: the width of the play area, whole tiles from its left edge.
    {"wall", {0, 1.6f, 0}, {17.78f, 6.8f}, {2, 2}, 1, {0, 0}},
    // See-through and slid by its material: a piece drawn over its neighbour would show darker.
    {"glass", {0.3f, -3.4f, 0}, {15.3f, 2.6f}, {1.3f, 0.7f}, 0.6f, {0.37f, 0.21f}},
};

struct ScreenRect {
    int x0, y0, x1, y1;  // inclusive
};

ScreenRect inner_pixels(const TiledWall& w, Engine& engine, const sdl::Image& image) {
    const Vec2 out{static_cast<float>(image.width), static_cast<float>(image.height)};
    Camera* camera = engine.main_camera();
    const Vec3 p = w.position;
    const Vec2 a = camera->world_to_screen({p.x - w.size.x / 2, p.y + w.size.y / 2, 0}, out);
    const Vec2 b = camera->world_to_screen({p.x + w.size.x / 2, p.y - w.size.y / 2, 0}, out);
    const Viewport v = camera->viewport(out);
    // Two pixels in from the sprite's and the play area's edges, where a neighbour is not art.
    return {static_cast<int>(std::max(a.x, v.x)) + 2, static_cast<int>(std::max(a.y, v.y)) + 2,
            static_cast<int>(std::min(b.x, v.x + v.width)) - 3,
            static_cast<int>(std::min(b.y, v.y + v.height)) - 3};
}

// Unlike both its neighbours, and not between them as a pixel where two colours meet can be.
bool lone(sdl::Rgba before, sdl::Rgba here, sdl::Rgba after) {
    auto outside = [](int b, int h, int a) {
        return h < std::min(b, a) - kTolerance || h > std::max(b, a) + kTolerance;
    };
    return outside(before.r, here.r, after.r) || outside(before.g, here.g, after.g) ||
           outside(before.b, here.b, after.b);
}

// The first line one pixel wide across or down the rectangle, described; empty if none.
std::string first_seam(const sdl::Image& image, const ScreenRect& r) {
    std::ostringstream found;
    for (int y = r.y0; y <= r.y1 && found.str().empty(); ++y)
        for (int x = r.x0; x <= r.x1 && found.str().empty(); ++x) {
            const sdl::Rgba here = image.at(x, y);
            if (lone(image.at(x - 1, y), here, image.at(x + 1, y)))
                found << "column " << x << " at row " << y << ": " << describe(here)
                      << " between " << describe(image.at(x - 1, y)) << " and "
                      << describe(image.at(x + 1, y));
            else if (lone(image.at(x, y - 1), here, image.at(x, y + 1)))
                found << "row " << y << " at column " << x << ": " << describe(here)
                      << " between " << describe(image.at(x, y - 1)) << " and "
                      << describe(image.at(x, y + 1));
        }
    return found.str();
}

int pixels_apart(const sdl::Image& a, const sdl::Image& b) {
    int apart = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        apart += near(a.pixels[i], b.pixels[i], kTolerance) ? 0 : 1;
    return apart;
}

class TiledSeams : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TiledSeams, PiecesMeetWithoutALineDirectlyAndFromTheCopy) {
    const auto [width, height] = GetParam();
    Materials::global().clear();
    Engine engine;
    HeadlessWindow window(width, height);
    add_camera(engine);
    for (const TiledWall& w : kWalls) {
        SpriteRenderer* s = add_sprite(engine, w.name, "blocks.svg", w.position, w.size, 0, w.alpha);
        s->tiled = true;
        s->tile = w.tile;
        s->material = w.name;
        Materials::global().set_offset(w.name, w.offset);
    }
    const sdl::SteadyDraws& steady = window.platform->steady_draws();

    const auto direct = window.platform->capture(engine);
    const auto composing = window.platform->capture(engine);
    const auto copied = window.platform->capture(engine);
    ASSERT_TRUE(direct && composing && copied);
    EXPECT_EQ(steady.size(), std::size(kWalls)) << "each wall is drawn from its copy";

    const std::pair<const char*, const sdl::Image*> frames[] = {
        {"drawn directly", &*direct}, {"composed", &*composing}, {"copied", &*copied}};
    for (const auto& [how, image] : frames) {
        for (const TiledWall& w : kWalls)
            EXPECT_EQ(first_seam(*image, inner_pixels(w, engine, *image)), "")
                << w.name << " " << how << " at " << width << "x" << height;
        EXPECT_EQ(pixels_apart(*direct, *image), 0)
            << how << " at " << width << "x" << height << " against the direct drawing";
    }
    Materials::global().clear();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TiledSeams,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1000, 563},
                                           std::pair{1366, 768}, std::pair{1920, 1080},
                                           std::pair{800, 450}, std::pair{1024, 768},
                                           std::pair{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace rt::test
