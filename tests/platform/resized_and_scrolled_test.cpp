// Pictures that move in a loop without standing still: a tiled picture whose offset scrolls,
// and a picture whose size pulses. Once their copies are made, frames copy them 1:1 and allocate
// nothing, and they look like the picture drawn directly.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/media/materials.h"
#include "runtime/platform/sdl/steady_draws.h"
#include "tests/platform/render_fixture.h"
#include "tests/support/allocation_count.h"

namespace rt::test {
namespace {

int pixels_apart(const sdl::Image& a, const sdl::Image& b) {
    int apart = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) apart += near(a.pixels[i], b.pixels[i], 2) ? 0 : 1;
    return apart;
}

// Pixels of `b` outside the colours `a` has there and one column to either side: more than the
// shift of a column or part of one that a stretch by a pixel or so makes.
int pixels_moved_further(const sdl::Image& a, const sdl::Image& b) {
    auto outside = [](int v, int p, int q, int r) {
        return v < std::min({p, q, r}) - 2 || v > std::max({p, q, r}) + 2;
    };
    int further = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 1; x + 1 < a.width; ++x) {
            const sdl::Rgba v = b.at(x, y), p = a.at(x - 1, y), q = a.at(x, y), r = a.at(x + 1, y);
            if (outside(v.r, p.r, q.r, r.r) || outside(v.g, p.g, q.g, r.g) ||
                outside(v.b, p.b, q.b, r.b))
                ++further;
        }
    return further;
}

// Like the menu's clouds: wider than the window, so pieces of two repeats show; one opaque, one
// see-through over the other.
struct Scroller {
    const char* name;
    Vec3 position;
    Vec2 size, tile;
    float alpha;
};
constexpr Scroller kScrollers[] = {
    {"sky", {0, 1.5f, 0}, {53.34f, 4}, {17.78f, 4}, 1},
    {"mist", {0.4f, -2.2f, 0}, {40.1f, 2.3f}, {6.37f, 2.3f}, 0.55f},
};
constexpr float kStep = 0.0137f;  // tiles a frame: a few pixels, rarely whole ones

void add_scrollers(Engine& engine, float offset) {
    add_camera(engine);
    for (const Scroller& s : kScrollers) {
        SpriteRenderer* r = add_sprite(engine, s.name, "blocks.svg", s.position, s.size, 0, s.alpha);
        r->tiled = true;
        r->tile = s.tile;
        r->material = s.name;
        Materials::global().set_offset(s.name, {offset, 0});
    }
}

void scroll_to(float offset) {
    for (const Scroller& s : kScrollers) Materials::global().set_offset(s.name, {offset, 0});
}

TEST(ScrollingTiles, AreCopiedWithoutAllocatingAndLookLikeTheDirectDrawing) {
    Materials::global().clear();
    Engine engine;
    HeadlessWindow window(1280, 720, true);
    add_scrollers(engine, 0);
    float offset = 0;
    for (int frame = 0; frame < 3; ++frame) {
        scroll_to(offset += kStep);
        window.platform->render(engine);
    }
    {
        rt_test::AllocationCount allocations;
        for (int frame = 0; frame < 20; ++frame) {
            scroll_to(offset += kStep);
            window.platform->render(engine);
        }
        EXPECT_EQ(allocations.count(), 0) << allocations.sdl() << " by SDL";
    }
    EXPECT_EQ(window.platform->steady_draws().size(), std::size(kScrollers))
        << "one repeat kept for each, however the pieces move";

    // Each offset drawn once by a window that has never drawn these tiles: the direct drawing.
    for (int frame = 0; frame < 4; ++frame) {
        scroll_to(offset += 7 * kStep);
        const auto copied = window.platform->capture(engine);
        Engine fresh_engine;
        HeadlessWindow fresh(1280, 720);
        add_scrollers(fresh_engine, offset);
        const auto direct = fresh.platform->capture(fresh_engine);
        ASSERT_TRUE(copied && direct);
        // The direct drawing stretches each piece from the rasterised tile on its own, the copy
        // the whole repeat once, so an edge in the art may land a column apart; never more.
        EXPECT_EQ(pixels_moved_further(*direct, *copied), 0) << "at offset " << offset;
        EXPECT_LT(pixels_apart(*direct, *copied), 1280 * 720 / 50) << "at offset " << offset;
    }
    Materials::global().clear();
}

// The pulse of the menu's Play button: 40 frames from full size to 90 % and back, in a loop.
float pulse_scale(int frame) {
    const int phase = frame % 40;
    return 1 - 0.1f * static_cast<float>(phase < 20 ? phase : 40 - phase) / 20;
}

TEST(PulsingPicture, IsComposedOncePerSizeAndThenOnlyCopied) {
    Engine engine;
    HeadlessWindow window(1280, 720, true);
    add_camera(engine);
    SpriteRenderer* button = add_sprite(engine, "button", "halves.svg", {1, 0, 0}, {3, 2}, 0, 0.8f);
    const sdl::SteadyDraws& steady = window.platform->steady_draws();
    int frame = 0;
    auto pulse = [&] {
        const float s = pulse_scale(frame++);
        button->size = {3 * s, 2 * s};
        window.platform->render(engine);
    };
    // A scene's first frame makes its pictures at exactly their drawn size, a texture of its
    // own that the pulse would meet once a loop: this test is of the pulse, from a later frame.
    button->object().set_active(false);
    window.platform->render(engine);
    button->object().set_active(true);
    // The full size shows once a loop, the first time before the picture is seen resizing: its
    // copy is made on the third loop.
    for (int i = 0; i < 120; ++i) pulse();
    const int composed = steady.composed();
    EXPECT_GE(composed, 10) << "its sizes are composed over the first loops";
    {
        rt_test::AllocationCount allocations;
        for (int i = 0; i < 80; ++i) pulse();
        EXPECT_EQ(allocations.count(), 0) << allocations.sdl() << " by SDL";
    }
    EXPECT_EQ(steady.composed(), composed) << "a loop that has been seen is only copied";

    // A size drawn from its copy against the same size drawn directly by a fresh window.
    frame = 7;
    pulse();
    const auto copied = window.platform->capture(engine);
    Engine fresh_engine;
    HeadlessWindow fresh(1280, 720);
    add_camera(fresh_engine);
    SpriteRenderer* fresh_button =
        add_sprite(fresh_engine, "button", "halves.svg", {1, 0, 0}, button->size, 0, 0.8f);
    fresh_button->object().set_active(false);
    fresh.platform->render(fresh_engine);  // not the first frame: pictures at their usual sizes
    fresh_button->object().set_active(true);
    const auto direct = fresh.platform->capture(fresh_engine);
    ASSERT_TRUE(copied && direct);
    // Drawn directly, a picture within a pixel of its drawn size is copied at its own size;
    // composed, it is stretched to the drawn size: its far edge may land up to two columns
    // apart (the button is 138 pixels high), nothing else.
    EXPECT_LE(pixels_apart(*direct, *copied), 2 * 138);

    // Out of sight for a while, its copies go.
    button->object().set_active(false);
    for (int i = 0; i < static_cast<int>(sdl::SteadyDraws::kResizedKeepFrames) + 2; ++i)
        window.platform->capture(engine);  // drawn even though nothing changes
    EXPECT_EQ(steady.resized_bytes(), 0u);
}

TEST(PulsingPicture, CopiesStayWithinTheirBudget) {
    // Large enough that a copy of each of its sizes would pass the budget: sizes past it are
    // drawn directly, so memory stays bounded.
    Engine engine;
    HeadlessWindow window(1920, 1080, true);
    add_camera(engine);
    SpriteRenderer* big = add_sprite(engine, "big", "halves.svg", {0, 0, 0}, {16, 9}, 0, 0.9f);
    int frame = 0;
    for (int i = 0; i < 160; ++i) {
        const float s = pulse_scale(frame++);
        big->size = {16 * s, 9 * s};
        window.platform->render(engine);
    }
    const std::size_t one = 1920u * 1080u * 4;
    const sdl::SteadyDraws& steady = window.platform->steady_draws();
    EXPECT_LE(steady.resized_bytes(), sdl::SteadyDraws::kResizedBudgetBytes);
    EXPECT_GT(steady.resized_bytes() + one, sdl::SteadyDraws::kResizedBudgetBytes)
        << "the budget is used";
}

}  // namespace
}  // namespace rt::test
