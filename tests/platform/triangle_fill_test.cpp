// Our own triangles against what they must do: shared edges drawn once (no seam, no pixel blended
// twice), exactly the pixels whose centres are inside, the clip kept, the texture sampled and
// tinted by the vertices, alpha blended as SDL blends, and bad input drawing nothing harmful.
#include "runtime/platform/sdl/triangle_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace rt::sdl {
namespace {

constexpr PixelLayout kArgb{16, 8, 0, 24};

struct Canvas {
    Canvas(int w, int h, std::uint32_t fill = 0xFF000000u)
        : pixels(static_cast<std::size_t>(w) * h, fill) {
        grid.pixels = pixels.data();
        grid.width = w;
        grid.height = h;
        grid.pitch = w * 4;
        grid.layout = kArgb;
    }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * grid.width + x]; }
    std::vector<std::uint32_t> pixels;
    PixelGrid grid;
};

SDL_Vertex vertex(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0, float v = 0) {
    return {{x, y}, c, {u, v}};
}

int red(std::uint32_t p) { return (p >> 16) & 0xFF; }

// A quad of four corners as two triangles sharing the diagonal 0-2.
void fill_quad(const Canvas& c, const SDL_Rect& clip, const SDL_Vertex (&q)[4],
               const PixelGrid* texture = nullptr) {
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    fill_triangles(c.grid, clip, texture, q, 4, indices, 6);
}

// How far a point is inside a convex polygon (either winding): the distance to its nearest edge,
// negative outside it.
double depth(const std::vector<SDL_FPoint>& poly, double px, double py) {
    double area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const SDL_FPoint a = poly[i], b = poly[(i + 1) % poly.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    double nearest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const SDL_FPoint a = poly[i], b = poly[(i + 1) % poly.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double d = (ex * (py - a.y) - ey * (px - a.x)) / std::hypot(ex, ey);
        nearest = std::min(nearest, area > 0 ? d : -d);
    }
    return nearest;
}

// Half-transparent red over black: a pixel blended once is 128, twice 191, never 0 inside.
TEST(TriangleFill, PiecesOfATurnedGridMeetWithNoSeamAndNoOverlap) {
    struct Case {
        const char* name;
        float angle_degrees, cx, cy, cell;
    };
    const Case cases[] = {
        {"upright on whole pixels", 0, 40, 40, 8},
        {"upright between pixels", 0, 40.37f, 39.81f, 7.3f},
        {"turned a little", 3.5f, 40.2f, 40.6f, 9.1f},
        {"turned a lot", 37, 39.9f, 40.1f, 6.7f},
        {"a quarter turn", 90, 40.5f, 40.5f, 8},
    };
    const SDL_Color half{255, 0, 0, 128};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(80, 80);
        const double a = k.angle_degrees * M_PI / 180;
        auto at = [&](float i, float j) {  // grid corner (i, j) on the screen, grid centred
            const double x = (i - 2) * k.cell, y = (j - 2) * k.cell;
            return SDL_FPoint{static_cast<float>(k.cx + x * std::cos(a) - y * std::sin(a)),
                              static_cast<float>(k.cy + x * std::sin(a) + y * std::cos(a))};
        };
        // A 4 x 4 grid of cells, each its own quad, as a tiled picture's pieces are.
        std::vector<SDL_Vertex> vs;
        std::vector<int> idx;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const int b = static_cast<int>(vs.size());
                for (auto [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                    const SDL_FPoint p = at(static_cast<float>(i + di), static_cast<float>(j + dj));
                    vs.push_back(vertex(p.x, p.y, half));
                }
                idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            }
        fill_triangles(c.grid, {0, 0, 80, 80}, nullptr, vs.data(), static_cast<int>(vs.size()),
                       idx.data(), static_cast<int>(idx.size()));
        const std::vector<SDL_FPoint> outline{at(0, 0), at(4, 0), at(4, 4), at(0, 4)};
        int inside = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const int r = red(c.at(x, y));
                ASSERT_TRUE(r == 0 || r == 128) << "blended " << r << " at " << x << "," << y;
                const double d = depth(outline, x + 0.5, y + 0.5);
                if (d > 0.01) {
                    ++inside;
                    ASSERT_EQ(r, 128) << "a gap at " << x << "," << y;
                } else if (d < -0.01) {
                    ASSERT_EQ(r, 0) << "drawn outside at " << x << "," << y;
                }
            }
        EXPECT_GT(inside, 0);
    }
}

TEST(TriangleFill, CoversThePixelsWhoseCentresAreInsideAndClipsToTheRect) {
    // A triangle with corners between pixels, and a clip that cuts it.
    const SDL_Vertex tri[3] = {vertex(3.3f, 2.2f), vertex(27.6f, 9.1f), vertex(8.4f, 25.7f)};
    const int idx[3] = {0, 1, 2};
    const std::vector<SDL_FPoint> poly{tri[0].position, tri[1].position, tri[2].position};
    const SDL_Rect clips[] = {{0, 0, 32, 32}, {6, 4, 10, 30}, {-5, -5, 100, 100}, {40, 40, 5, 5}};
    for (const SDL_Rect& clip : clips) {
        SCOPED_TRACE(testing::Message() << "clip " << clip.x << "," << clip.y << " " << clip.w
                                        << "x" << clip.h);
        Canvas c(32, 32);
        fill_triangles(c.grid, clip, nullptr, tri, 3, idx, 3);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool in_clip =
                    x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                const bool drawn = c.at(x, y) != 0xFF000000u;
                if (!in_clip) {
                    ASSERT_FALSE(drawn) << "outside the clip at " << x << "," << y;
                } else if (depth(poly, x + 0.5, y + 0.5) > 0.01) {
                    ASSERT_TRUE(drawn) << "left out at " << x << "," << y;
                } else if (depth(poly, x + 0.5, y + 0.5) < -0.01) {
                    ASSERT_FALSE(drawn) << "drawn outside at " << x << "," << y;
                }
            }
    }
}

TEST(TriangleFill, SamplesTheNearestTexelTintedByTheVerticesAndBlendsByAlpha) {
    // A 2 x 2 picture: opaque red, green, blue, and a half-transparent white.
    std::vector<std::uint32_t> texels{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
    PixelGrid tex{texels.data(), 2, 2, 8, kArgb};
    struct Case {
        const char* name;
        SDL_Color tint;
        std::uint32_t under;
        // Expected at the centre of each quadrant: top-left, top-right, bottom-left, bottom-right.
        std::uint32_t expect[4];
    };
    const Case cases[] = {
        {"plain", {255, 255, 255, 255}, 0xFF000000u,
         {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u}},
        // The vertices' colour multiplies the picture's: red through a half-green tint is black.
        {"tinted", {255, 128, 0, 255}, 0xFF000000u,
         {0xFFFF0000u, 0xFF008000u, 0xFF000000u, 0xFF804000u}},
        // Half alpha over white: src * a + dst * (1 - a), and the alpha channel gains too.
        {"faded over white", {255, 255, 255, 128}, 0x80FFFFFFu,
         {0xC0FF7F7Fu, 0xC07FFF7Fu, 0xC07F7FFFu, 0xA0FFFFFFu}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(20, 20, k.under);
        const SDL_Vertex q[4] = {vertex(0, 0, k.tint, 0, 0), vertex(20, 0, k.tint, 1, 0),
                                 vertex(20, 20, k.tint, 1, 1), vertex(0, 20, k.tint, 0, 1)};
        fill_quad(c, {0, 0, 20, 20}, q, &tex);
        const int spots[4][2] = {{5, 5}, {15, 5}, {5, 15}, {15, 15}};
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t got = c.at(spots[i][0], spots[i][1]);
            for (int shift : {0, 8, 16, 24})
                EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                            static_cast<int>((k.expect[i] >> shift) & 0xFF), 1)
                    << "quadrant " << i << " channel at bit " << shift << ": got " << std::hex
                    << got;
        }
    }
}

TEST(TriangleFill, ColoursBetweenDifferentVerticesRunSmoothly) {
    Canvas c(64, 8);
    const SDL_Vertex q[4] = {vertex(0, 0, {0, 0, 0, 255}), vertex(64, 0, {255, 0, 0, 255}),
                             vertex(64, 8, {255, 0, 0, 255}), vertex(0, 8, {0, 0, 0, 255})};
    fill_quad(c, {0, 0, 64, 8}, q);
    for (int x = 0; x < 64; ++x) EXPECT_NEAR(red(c.at(x, 4)), (x + 0.5) * 255 / 64, 1.5) << x;
}

TEST(TriangleFill, BadInputDrawsNothingAndNeverWritesOutsideTheTarget) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    struct Case {
        const char* name;
        SDL_Vertex v[3];
        int indices[3];
    };
    const Case cases[] = {
        {"an index past the vertices", {vertex(0, 0), vertex(9, 0), vertex(0, 9)}, {0, 1, 3}},
        {"a negative index", {vertex(0, 0), vertex(9, 0), vertex(0, 9)}, {0, -1, 2}},
        {"all on one line", {vertex(0, 0), vertex(4, 4), vertex(8, 8)}, {0, 1, 2}},
        {"a corner not a number", {vertex(nan, 0), vertex(9, 0), vertex(0, 9)}, {0, 1, 2}},
        {"corners far away", {vertex(-huge, -huge), vertex(huge, -huge), vertex(0, huge)}, {0, 1, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The target is the middle of a larger buffer: the rows around it must stay untouched.
        std::vector<std::uint32_t> buffer(12 * 12, 0x12345678u);
        PixelGrid inner{buffer.data() + 12 * 2 + 2, 8, 8, 12 * 4, kArgb};
        fill_triangles(inner, {-100, -100, 1000, 1000}, nullptr, k.v, 3, k.indices, 3);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                if (x >= 2 && x < 10 && y >= 2 && y < 10) continue;
                ASSERT_EQ(buffer[y * 12 + x], 0x12345678u) << x << "," << y;
            }
    }
}

TEST(TriangleFill, ReadsTheChannelLayoutsOfThirtyTwoBitFormatsOnly) {
    struct Case {
        Uint32 format;
        bool readable;
        PixelLayout layout;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, true, {16, 8, 0, 24}},
        {SDL_PIXELFORMAT_ABGR8888, true, {0, 8, 16, 24}},
        {SDL_PIXELFORMAT_RGB888, true, {16, 8, 0, -1}},
        {SDL_PIXELFORMAT_RGB565, false, {}},
        {SDL_PIXELFORMAT_ARGB2101010, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(SDL_GetPixelFormatName(k.format));
        PixelLayout l;
        ASSERT_EQ(layout_of(k.format, l), k.readable);
        if (!k.readable) continue;
        EXPECT_EQ(l.r_shift, k.layout.r_shift);
        EXPECT_EQ(l.g_shift, k.layout.g_shift);
        EXPECT_EQ(l.b_shift, k.layout.b_shift);
        EXPECT_EQ(l.a_shift, k.layout.a_shift);
    }
}

}  // namespace
}  // namespace rt::sdl
