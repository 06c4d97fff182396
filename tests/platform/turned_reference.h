#pragma once
// Pictures for the turned-copy tests and the reference they are held against: each target
// pixel's centre taken back through the turn into the picture in double precision, and the four
// nearest picture pixels blended by their alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/platform/sdl/turned_copy.h"

namespace rt::sdl::turned_reference {

using Pixels = std::vector<std::uint32_t>;

inline constexpr std::uint32_t argb(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

inline int channel(std::uint32_t p, int i) {
    return static_cast<int>((p >> (8 * i)) & 0xFF);
}

// A picture where every pixel differs, with see-through pixels along its right edge, so a
// pixel landing in the wrong place or a colour taken from a clear neighbour shows.
struct Picture {
    int width, height;
    Pixels pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline Picture make_picture(int width, int height) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int a = x == width - 1 ? 96 : 255;
            p.pixels.push_back(argb(a, 30 * x + 20, 40 * y + 10, (7 * x + 13 * y) % 256));
        }
    return p;
}

// The reference: straight from the definition, in doubles. The picture as it shows at target
// point (sx, sy).
inline std::uint32_t reference_at(const Picture& p, const Turn& turn, double sx, double sy) {
    const double rad = turn.degrees * 3.14159265358979323846 / 180;
    const double dx = sx - turn.centre_x, dy = sy - turn.centre_y;
    double lx = dx * std::cos(rad) + dy * std::sin(rad);
    const double ly = -dx * std::sin(rad) + dy * std::cos(rad);
    if (turn.flip_x) lx = -lx;
    const double u = lx + p.width / 2.0 - 0.5, v = ly + p.height / 2.0 - 0.5;
    const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
    const double fu = u - iu, fv = v - iv;
    double sum[4] = {0, 0, 0, 0};  // b, g, r premultiplied; a
    for (int k = 0; k < 4; ++k) {
        const int sx = iu + (k & 1), sy = iv + (k >> 1);
        if (sx < 0 || sy < 0 || sx >= p.width || sy >= p.height) continue;
        const double w = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
        const std::uint32_t q = p.at(sx, sy);
        const double a = channel(q, 3);
        for (int c = 0; c < 3; ++c) sum[c] += w * channel(q, c) * a / 255;
        sum[3] += w * a;
    }
    if (sum[3] < 0.5) return 0;
    std::uint32_t out = static_cast<std::uint32_t>(std::lround(sum[3])) << 24;
    for (int c = 0; c < 3; ++c)
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(sum[c] * 255 / sum[3]), 0L, 255L))
               << (8 * c);
    return out;
}

// The target pixel (x, y): the picture at the pixel's centre.
inline std::uint32_t reference_pixel(const Picture& p, const Turn& turn, int x, int y) {
    return reference_at(p, turn, x + 0.5, y + 0.5);
}

// The largest difference in what shows: each colour channel times its alpha, and the alpha. A
// see-through pixel's own colour is only kept to the precision that shows (a colour times an
// alpha of 96 has 96 steps), so it is compared as it is seen.
inline int worst_difference(std::uint32_t a, std::uint32_t b) {
    int worst = std::abs(channel(a, 3) - channel(b, 3));
    for (int c = 0; c < 3; ++c) {
        const double seen_a = channel(a, c) * channel(a, 3) / 255.0;
        const double seen_b = channel(b, c) * channel(b, 3) / 255.0;
        worst = std::max(worst, static_cast<int>(std::lround(std::abs(seen_a - seen_b))));
    }
    return worst;
}

}  // namespace rt::sdl::turned_reference
