// The maths between world matrices and screen rectangles, and the cutting of tiled sprites.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rt::sdl
