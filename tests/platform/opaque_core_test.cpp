// A composed picture is copied unblended in its opaque middle and blended around it: the middle
// must hold no see-through pixel, and the copy must look like the direct drawing.
#include <gtest/gtest.h>

#include <string>

#include "runtime/platform/sdl/opaque_core.h"
#include "runtime/platform/sdl/steady_draws.h"
#include "tests/platform/render_fixture.h"

namespace rt::test {
namespace {

constexpr Uint32 kOpaque = 0xFF336699, kHalf = 0x80336699, kClear = 0;

struct Picture {
    int width, height;
    std::vector<Uint32> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kOpaque) {}
    Picture& set(int x, int y, Uint32 p) {
        pixels[static_cast<std::size_t>(y) * width + x] = p;
        return *this;
    }
    Picture& frame(Uint32 p) {
        for (int x = 0; x < width; ++x) set(x, 0, p).set(x, height - 1, p);
        for (int y = 0; y < height; ++y) set(0, y, p).set(width - 1, y, p);
        return *this;
    }
    Picture& fill(int x0, int y0, int x1, int y1, Uint32 p) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, p);
        return *this;
    }
};

bool holds_only_opaque(const Picture& p, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if ((p.pixels[static_cast<std::size_t>(y) * p.width + x] >> 24) != 0xFF) return false;
    return true;
}

TEST(OpaqueCore, FindsTheOpaqueMiddleOrNone) {
    struct Case {
        std::string what;
        Picture picture;
        SDL_Rect core;
    };
    const Case cases[] = {
        {"every pixel opaque", Picture(200, 150), {0, 0, 200, 150}},
        {"a small opaque picture is still whole", Picture(20, 10), {0, 0, 20, 10}},
        {"a soft frame a pixel wide", Picture(200, 150).frame(kHalf), {1, 1, 198, 148}},
        {"a see-through spot near the right edge", Picture(200, 150).set(190, 70, kHalf),
         {0, 0, 190, 150}},
        {"a see-through spot low in the middle", Picture(200, 150).set(100, 120, kClear),
         {0, 0, 200, 120}},
        {"a frame and a spot", Picture(200, 150).frame(kClear).set(5, 75, kHalf),
         {6, 1, 193, 148}},
        {"opaque in less than half", Picture(200, 150).fill(0, 0, 200, 90, kClear), {0, 0, 0, 0}},
        {"a hole in the very middle leaves too little", Picture(200, 150).fill(60, 40, 140, 110, kClear),
         {0, 0, 0, 0}},
        {"a soft frame around a small picture", Picture(40, 40).frame(kHalf), {0, 0, 0, 0}},
        {"nothing opaque", Picture(200, 150).fill(0, 0, 200, 150, kHalf), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const SDL_Rect got = sdl::opaque_core(c.picture.pixels, c.picture.width, c.picture.height);
        EXPECT_TRUE(got.x == c.core.x && got.y == c.core.y && got.w == c.core.w &&
                    got.h == c.core.h)
            << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
        EXPECT_TRUE(holds_only_opaque(c.picture, got)) << c.what;
    }
}

TEST(OpaqueCore, TooFewPixelsOrNoSizeGiveNoCore) {
    const std::vector<Uint32> few(10, kOpaque);
    const SDL_Rect short_buffer = sdl::opaque_core(few, 4, 4);
    const SDL_Rect no_size = sdl::opaque_core(few, 0, 4);
    EXPECT_EQ(short_buffer.w * short_buffer.h, 0);
    EXPECT_EQ(no_size.w * no_size.h, 0);
}

// Stretching a see-through picture and blending it in one pass rounds a little differently
// from composing it and then blending, as with every composed copy: a unit or two.
int pixels_apart(const sdl::Image& a, const sdl::Image& b) {
    int apart = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) apart += near(a.pixels[i], b.pixels[i]) ? 0 : 1;
    return apart;
}

// A large, stretched picture, opaque but for a half see-through frame and window, over the
// background and another picture: its copies, unblended in the middle and blended around it,
// must give the pixels of drawing it directly.
TEST(OpaqueCore, ACopyAroundTheMiddleLooksLikeTheDirectDrawing) {
    Engine engine;
    HeadlessWindow window(1000, 400);
    add_camera(engine);
    add_sprite(engine, "behind", "red.svg", {2.2f, 0.4f, 0}, {3, 3}, 0);
    add_sprite(engine, "soft", "soft_edges.svg", {0.3f, 0.1f, 0}, {6.3f, 5.7f}, 1);
    const sdl::SteadyDraws& steady = window.platform->steady_draws();

    const auto direct = window.platform->capture(engine);
    const auto composing = window.platform->capture(engine);
    const auto copied = window.platform->capture(engine);
    ASSERT_TRUE(direct && composing && copied);
    ASSERT_EQ(steady.size(), 2u) << "both pictures are composed and copied";
    ASSERT_EQ(direct->pixels.size(), copied->pixels.size());
    EXPECT_EQ(pixels_apart(*direct, *composing), 0);
    EXPECT_EQ(pixels_apart(*direct, *copied), 0);
    EXPECT_FALSE(near(pixel_at(*copied, engine, {0.3f, 0.1f}), rgba(kBackground)))
        << "the picture is there";
}

}  // namespace
}  // namespace rt::test
