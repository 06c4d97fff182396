// Our own turned copy: quarter turns and mirrors move pixels exactly, any other angle matches a
// plain reference (each target pixel's centre taken back into the picture in double precision,
// the four nearest pixels blended by their alpha), and every pixel of the area is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/platform/sdl/turned_copy.h"
#include "tests/platform/turned_reference.h"

namespace rt::sdl {
namespace {

using namespace turned_reference;

UprightPixels upright(const Picture& p) {
    UprightPixels u;
    u.assign(p.pixels.data(), p.width, p.width, p.height);
    return u;
}

Pixels turned(const Picture& p, const Turn& turn, const PixelRect& area) {
    Pixels out(static_cast<std::size_t>(area.w * area.h), 0xDEADBEEF);
    turn_pixels(upright(p), turn, area, out.data(), area.w);
    return out;
}

TEST(TurnedCopy, QuarterTurnsAndMirrorsMovePixelsExactly) {
    // Odd sides and a centre on a pixel's middle: every target pixel's centre lands on a
    // picture pixel's centre, so nothing is blended.
    const Picture p = make_picture(7, 5);
    struct Case {
        const char* what;
        double degrees;
        bool flip;
        int width, height;  // of the turned picture
        // The picture pixel that target pixel (x, y) of the turned picture shows.
        int (*source_x)(int x, int y, int w, int h);
        int (*source_y)(int x, int y, int w, int h);
    };
    const Case cases[] = {
        {"upright", 0, false, 7, 5, [](int x, int, int, int) { return x; },
         [](int, int y, int, int) { return y; }},
        {"a quarter turn clockwise: the top edge goes to the right", 90, false, 5, 7,
         [](int, int y, int, int) { return y; }, [](int x, int, int, int h) { return h - 1 - x; }},
        {"a half turn", 180, false, 7, 5, [](int x, int, int w, int) { return w - 1 - x; },
         [](int, int y, int, int h) { return h - 1 - y; }},
        {"a quarter turn back", -90, false, 5, 7, [](int, int y, int w, int) { return w - 1 - y; },
         [](int x, int, int, int) { return x; }},
        {"mirrored", 0, true, 7, 5, [](int x, int, int w, int) { return w - 1 - x; },
         [](int, int y, int, int) { return y; }},
        {"mirrored, then a quarter turn", 90, true, 5, 7,
         [](int, int y, int w, int) { return w - 1 - y; },
         [](int x, int, int, int h) { return h - 1 - x; }},
    };
    for (const Case& c : cases) {
        // Centred on pixel (20, 30)'s middle; the turned picture's top-left pixel follows.
        const Turn turn{20.5, 30.5, c.degrees, c.flip};
        const PixelRect area{20 - c.width / 2, 30 - c.height / 2, c.width, c.height};
        const Pixels out = turned(p, turn, area);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t want = p.at(c.source_x(x, y, 7, 5), c.source_y(x, y, 7, 5));
                const std::uint32_t got = out[static_cast<std::size_t>(y * c.width + x)];
                if (channel(want, 3) == 255)
                    ASSERT_EQ(got, want) << c.what << " at " << x << ", " << y;
                else
                    ASSERT_LE(worst_difference(got, want), 0) << c.what << " at " << x << ", " << y;
            }
    }
}

TEST(TurnedCopy, AnyAngleMatchesTheReferenceAndClearsAroundIt) {
    const Picture p = make_picture(23, 14);
    const Turn turns[] = {
        {40.0, 30.0, 0.0, false},     {40.3, 29.8, 0.01, false},  {40.5, 30.5, -0.02, true},
        {41.25, 30.7, 17.5, false},   {40.0, 30.0, -30.0, false}, {39.9, 31.1, 45.0, true},
        {40.6, 30.2, 93.0, false},    {40.0, 30.0, 180.0, true},  {40.1, 30.9, -123.4, false},
        {40.5, 30.0, 359.99, false},  {40.5, 30.5, 1000.0, false},
    };
    for (const Turn& t : turns) {
        const PixelRect bounds = turned_bounds(p.width, p.height, t);
        // A margin around the bounds: nothing of the picture may reach it.
        const PixelRect area{bounds.x - 3, bounds.y - 2, bounds.w + 6, bounds.h + 4};
        const Pixels out = turned(p, t, area);
        int worst = 0, shown = 0;
        for (int y = 0; y < area.h; ++y)
            for (int x = 0; x < area.w; ++x) {
                const std::uint32_t got = out[static_cast<std::size_t>(y * area.w + x)];
                const int tx = area.x + x, ty = area.y + y;
                const bool inside = tx >= bounds.x && ty >= bounds.y &&
                                    tx < bounds.x + bounds.w && ty < bounds.y + bounds.h;
                if (!inside) {
                    ASSERT_EQ(got, 0u) << "outside the bounds at " << tx << ", " << ty;
                }
                worst = std::max(worst, worst_difference(got, reference_pixel(p, t, tx, ty)));
                shown += channel(got, 3) > 0;
            }
        EXPECT_LE(worst, 2) << "turned " << t.degrees << (t.flip_x ? " mirrored" : "");
        // The picture's area, give or take its smoothed edge.
        EXPECT_NEAR(shown, p.width * p.height, 2 * (p.width + p.height) + 4) << t.degrees;
    }
}

TEST(TurnedCopy, AnAreaFarFromThePictureIsClear) {
    const Picture p = make_picture(9, 9);
    const Pixels out = turned(p, {5, 5, 30, false}, {200, -300, 16, 8});
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint32_t q) { return q == 0; }));
}

TEST(TurnedCopy, AClearPixelLendsNoColourToTheEdge) {
    // White opaque pixels beside clear black ones: halfway between them the blend is half as
    // opaque, and still white (blending straight colours would make it grey).
    Picture p{2, 1, {argb(255, 255, 255, 255), argb(0, 0, 0, 0)}};
    const Pixels out = turned(p, {1.25, 0.5, 0, false}, {0, 0, 3, 1});
    // Pixel 1's centre sits at picture place 1.25 - 0.5 = 0.75: between white and clear.
    EXPECT_NEAR(channel(out[1], 3), 64, 1);
    for (int c = 0; c < 3; ++c) EXPECT_GE(channel(out[1], c), 250) << "channel " << c;
}

}  // namespace
}  // namespace rt::sdl
