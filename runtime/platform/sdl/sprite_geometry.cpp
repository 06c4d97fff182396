#include "runtime/platform/sdl/sprite_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/scene/camera.h"
#include "runtime/scene/game_object.h"

namespace rt::sdl {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// A background tiled finer than this many repeats a side is drawn with larger tiles: past it
// the pieces cost more than anyone can see.
constexpr float kMaxTilesPerSide = 256;

// One axis of a tiled rectangle: a span [a, b] in object units that shows the texture from t0
// to t1 (in tiles, 0..1, measured from the low end).
struct Span {
    float a, b, t0, t1;
};

float effective_tile(float length, float tile) {
    return std::max(std::abs(tile), std::abs(length) / kMaxTilesPerSide);
}

template <class F>
void cut_axis(float length, float tile, float offset, F&& emit) {
    length = std::abs(length);
    if (length <= 0 || tile <= 0) return;
    float t = offset - std::floor(offset);  // where in its tile the low edge starts
    float a = -length / 2;
    const float end = length / 2;
    while (a < end - 1e-6f * length) {
        const float b = std::min(end, a + (1 - t) * tile);
        emit(Span{a, b, t, t + (b - a) / tile});
        a = b;
        t = 0;
    }
}

}  // namespace

ScreenMapping ScreenMapping::from(const Camera& camera, Vec2 output) {
    const Viewport v = camera.viewport(output);
    const Vec3 c = camera.object().position();
    ScreenMapping m;
    m.centre = {v.x + v.width / 2, v.y + v.height / 2};
    m.camera = {c.x, c.y};
    m.pixels_per_unit = camera.size > 0 ? v.height / (2 * camera.size) : 0;
    return m;
}

ScreenBox screen_box(const Affine& world, Vec2 size, const ScreenMapping& map, Vec2 local_centre) {
    float ax = world.m[0][0], ay = world.m[1][0];  // the object's x axis in the world
    const float bx = world.m[0][1], by = world.m[1][1];
    float det = ax * by - ay * bx;
    ScreenBox box;
    box.centre = map.to_screen(world.apply({local_centre.x, local_centre.y, 0}));
    // A mirror shows as a horizontal flip of the image; the rest is a turn.
    if (det < 0) {
        box.flip_x = true;
        ax = -ax;
        ay = -ay;
        det = -det;
    }
    const float x_scale = std::sqrt(ax * ax + ay * ay);
    if (x_scale <= 0) return box;
    box.width = x_scale * std::abs(size.x) * map.pixels_per_unit;
    box.height = det / x_scale * std::abs(size.y) * map.pixels_per_unit;
    // The world turns counter-clockwise with y up; the screen's y points down.
    box.angle = -std::atan2(ay, ax) * kRadToDeg;
    return box;
}

std::array<Vec2, 4> screen_corners(const Affine& world, const ScreenMapping& map, float x0,
                                   float y0, float x1, float y1) {
    return {map.to_screen(world.apply({x0, y0, 0})), map.to_screen(world.apply({x1, y0, 0})),
            map.to_screen(world.apply({x1, y1, 0})), map.to_screen(world.apply({x0, y1, 0}))};
}

PixelRect covered_pixels(float left, float top, float right, float bottom) {
    // Pixel i's centre is at i + 0.5: the first inside is the first at or past the edge.
    // Far off-screen edges are held where an int can count them.
    auto first_at_or_past = [](float edge) {
        return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1e9f, 1e9f));
    };
    const int x = first_at_or_past(left), y = first_at_or_past(top);
    return {x, y, std::max(0, first_at_or_past(right) - x), std::max(0, first_at_or_past(bottom) - y)};
}

void tile_pieces(Vec2 size, Vec2 tile, Vec2 offset, std::vector<TilePiece>& out) {
    out.clear();
    const float tx = effective_tile(size.x, tile.x), ty = effective_tile(size.y, tile.y);
    cut_axis(size.y, ty, offset.y, [&](const Span& ys) {
        // Texture rows run top down, the object's y runs up.
        const float v_top = 1 - ys.t1, v_bottom = 1 - ys.t0;
        cut_axis(size.x, tx, offset.x, [&](const Span& xs) {
            out.push_back({xs.a, ys.a, xs.b, ys.b, xs.t0, v_top, xs.t1, v_bottom});
        });
    });
}

}  // namespace rt::sdl
