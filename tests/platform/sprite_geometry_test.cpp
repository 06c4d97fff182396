// The maths between world matrices and screen rectangles, and the cutting of tiled sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "runtime/platform/sdl/sprite_geometry.h"

namespace rt::sdl {
namespace {

constexpr ScreenMapping kMap{{320, 180}, {0, 0}, 36};  // a 640 x 360 window, camera at 0

TEST(ScreenBox, ScaleTurnAndMirrorComeOutOfTheWorldMatrix) {
    struct Case {
        const char* what;
        Vec3 position, euler, scale;
        Vec2 centre;
        float width, height, angle;
        bool flip;
    };
    const Case cases[] = {
        {"plain", {1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {356, 144}, 72, 36, 0, false},
        {"turned 90 ccw is -90 on screen",
         {0, 0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {320, 180},
         72,
         36,
         -90,
         false},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 0.5f, 1}, {320, 180}, 144, 18, 0, false},
        {"mirrored in x", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {320, 180}, 72, 36, 0, true},
        {"mirrored in y: a flip and a half turn",
         {0, 0, 0},
         {0, 0, 0},
         {1, -1, 1},
         {320, 180},
         72,
         36,
         -180,
         true},
        {"both mirrored: a half turn",
         {0, 0, 0},
         {0, 0, 0},
         {-1, -1, 1},
         {320, 180},
         72,
         36,
         180,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenBox b = screen_box(Affine::trs(c.position, c.euler, c.scale), {2, 1}, kMap);
        EXPECT_NEAR(b.centre.x, c.centre.x, 1e-3);
        EXPECT_NEAR(b.centre.y, c.centre.y, 1e-3);
        EXPECT_NEAR(b.width, c.width, 1e-3);
        EXPECT_NEAR(b.height, c.height, 1e-3);
        EXPECT_NEAR(std::remainder(b.angle - c.angle, 360.0f), 0, 1e-3);
        EXPECT_EQ(b.flip_x, c.flip);
    }
}

TEST(ScreenBox, ZeroScaleHasNoSize) {
    const ScreenBox b = screen_box(Affine::trs({}, {}, {0, 1, 1}), {1, 1}, kMap);
    EXPECT_EQ(b.width, 0);
}

TEST(ScreenBox, AnOffCentreBoxTurnsWithItsObject) {
    // A box one unit right of an object turned a quarter: it sits one unit above the object.
    const ScreenBox b = screen_box(Affine::trs({}, {0, 0, 90}, {1, 1, 1}), {1, 1}, kMap, {1, 0});
    EXPECT_NEAR(b.centre.x, 320, 1e-3);
    EXPECT_NEAR(b.centre.y, 144, 1e-3);
}

float covered(const std::vector<TilePiece>& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), 0.0f, [](float a, const TilePiece& p) {
        return a + (p.x1 - p.x0) * (p.y1 - p.y0);
    });
}

TEST(TilePieces, CutAtTileEdgesMovedByTheOffset) {
    std::vector<TilePiece> pieces;
    // 8 units wide in tiles of 4: two whole repeats.
    tile_pieces({8, 2}, {4, 2}, {0, 0}, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[0].x0, -4);
    EXPECT_FLOAT_EQ(pieces[0].x1, 0);
    EXPECT_FLOAT_EQ(pieces[0].u0, 0);
    EXPECT_FLOAT_EQ(pieces[0].u1, 1);
    EXPECT_FLOAT_EQ(pieces[0].v0, 0);
    EXPECT_FLOAT_EQ(pieces[0].v1, 1);

    // A quarter tile of offset: the left edge starts a quarter into the image.
    tile_pieces({8, 2}, {4, 2}, {0.25f, 0}, pieces);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_FLOAT_EQ(pieces[0].u0, 0.25f);
    EXPECT_FLOAT_EQ(pieces[0].u1, 1);
    EXPECT_FLOAT_EQ(pieces[0].x1, -1);
    EXPECT_FLOAT_EQ(pieces[2].x0, 3);
    EXPECT_FLOAT_EQ(pieces[2].u1, 0.25f);
    EXPECT_FLOAT_EQ(covered(pieces), 16);

    // Whole tiles of offset, negative ones too, change nothing.
    for (float whole : {1.0f, -3.0f, 1000.0f}) {
        tile_pieces({8, 2}, {4, 2}, {whole + 0.25f, 0}, pieces);
        ASSERT_EQ(pieces.size(), 3u) << whole;
        EXPECT_NEAR(pieces[0].u0, 0.25f, 1e-3) << whole;
    }
}

TEST(TilePieces, VerticalOffsetAndDegenerateTiles) {
    std::vector<TilePiece> pieces;
    // Half a tile up: the bottom edge shows the image's middle row (v runs top down).
    tile_pieces({2, 2}, {2, 2}, {0, 0.5f}, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[0].y0, -1);
    EXPECT_FLOAT_EQ(pieces[0].y1, 0);
    EXPECT_FLOAT_EQ(pieces[0].v1, 0.5f);
    EXPECT_FLOAT_EQ(pieces[0].v0, 0);

    tile_pieces({0, 2}, {1, 1}, {}, pieces);
    EXPECT_TRUE(pieces.empty());
    // A zero or tiny tile is bounded, not an endless loop or millions of pieces.
    for (Vec2 tile : {Vec2{0, 0}, Vec2{1e-6f, 1e-6f}}) {
        tile_pieces({10, 10}, tile, {}, pieces);
        EXPECT_LE(pieces.size(), 257u * 257u);
        EXPECT_NEAR(covered(pieces), 100, 0.1);
    }
}

TEST(CoveredPixels, APixelIsCoveredWhenItsCentreIsInside) {
    struct Case {
        float left, right;
        int x, w;
    };
    const Case cases[] = {
        {0, 1, 0, 1},
        {0.49f, 1.51f, 0, 2},
        {0.51f, 1.49f, 1, 0},  // no centre inside
        {-0.08f, 143.92f, 0, 144},
        {-2.6f, -0.4f, -3, 3},  // left of the window alike, not cut towards zero
        {5, 3, 5, 0},           // backwards: empty
    };
    for (const Case& c : cases) {
        const PixelRect r = covered_pixels(c.left, 0, c.right, 1);
        EXPECT_EQ(r.x, c.x) << c.left << ".." << c.right;
        EXPECT_EQ(r.w, c.w) << c.left << ".." << c.right;
        EXPECT_EQ(r.h, 1);
    }
}

TEST(CoveredPixels, TilePiecesCoverTheirWholeRectangleOnce) {
    // A wall the width of the play area in tiles of 2, as rooms have, some slid by an offset;
    // at the pixel sizes of common windows the pieces' edges fall anywhere inside a pixel.
    std::vector<TilePiece> pieces;
    std::vector<int> times;
    const Vec2 size{17.78f, 6.8f};
    const Affine world = Affine::trs({0.013f, 1.6f, 0}, {}, {1, 1, 1});
    for (float pixels_per_unit : {72.0f, 56.3f, 76.8f, 108.0f, 45.0f, 36.01f})
        for (Vec2 offset : {Vec2{0, 0}, Vec2{0.37f, 0.21f}, Vec2{-4.9f, 0.5f}}) {
            const ScreenMapping map{{640, 360}, {0, 0}, pixels_per_unit};
            const auto edges = screen_corners(world, map, -size.x / 2, -size.y / 2, size.x / 2,
                                              size.y / 2);
            const PixelRect whole =
                covered_pixels(edges[3].x, edges[3].y, edges[1].x, edges[1].y);
            times.assign(static_cast<std::size_t>(whole.w) * whole.h, 0);
            int outside = 0;
            tile_pieces(size, {2, 2}, offset, pieces);
            for (const TilePiece& p : pieces) {
                const auto c = screen_corners(world, map, p.x0, p.y0, p.x1, p.y1);
                const PixelRect r = covered_pixels(c[3].x, c[3].y, c[1].x, c[1].y);
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x) {
                        const int dx = x - whole.x, dy = y - whole.y;
                        if (dx < 0 || dy < 0 || dx >= whole.w || dy >= whole.h)
                            ++outside;
                        else
                            ++times[static_cast<std::size_t>(dy) * whole.w + dx];
                    }
            }
            const auto once = std::count(times.begin(), times.end(), 1);
            EXPECT_EQ(once, static_cast<long>(times.size()))
                << pixels_per_unit << " pixels a unit, offset " << offset.x << ", " << offset.y
                << ": " << std::count(times.begin(), times.end(), 0) << " pixels left out";
            EXPECT_EQ(outside, 0);
        }
}

}  // namespace
}  // namespace rt::sdl
