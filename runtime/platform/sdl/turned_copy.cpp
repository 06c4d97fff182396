#include "runtime/platform/sdl/turned_copy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace rt::sdl {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFraction = 16;  // source places are fixed point with this many fraction bits
constexpr std::int64_t kOne = std::int64_t{1} << kFraction;

// c * a / 255, rounded, for bytes.
std::uint32_t times_alpha(std::uint32_t c, std::uint32_t a) {
    const std::uint32_t x = c * a + 128;
    return (x + (x >> 8)) >> 8;
}

std::uint32_t premultiplied(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    return (a << 24) | (times_alpha((p >> 16) & 0xFF, a) << 16) |
           (times_alpha((p >> 8) & 0xFF, a) << 8) | times_alpha(p & 0xFF, a);
}

// 255 / a in 16.16, so a colour is divided by its alpha with a multiply.
const std::array<std::uint32_t, 256> kOverAlpha = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t a = 1; a < 256; ++a) t[a] = ((255u << 16) + a / 2) / a;
    return t;
}();

std::uint32_t straight(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    const std::uint32_t k = kOverAlpha[a];
    auto channel = [k](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * k + 32768) >> 16); };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
           channel(p & 0xFF);
}

// Two pixels mixed, `f` 0..255 parts in 256 of `b`: two channels at a time, each in 16 bits,
// where a byte times at most 256, plus a half, cannot reach its neighbour.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    constexpr std::uint32_t kHalf = 0x00800080;  // rounds each channel to the nearest
    const std::uint32_t rb =
        (((a & 0x00FF00FF) * g + (b & 0x00FF00FF) * f + kHalf) >> 8) & 0x00FF00FF;
    const std::uint32_t ag =
        (((a >> 8) & 0x00FF00FF) * g + ((b >> 8) & 0x00FF00FF) * f + kHalf) & 0xFF00FF00;
    return rb | ag;
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) {
    return -floor_div(-a, b);
}

// Narrows the steps i in [first, last) to those where p0 + i * dp stays in [0, limit); an
// empty range is [0, 0).
void keep_inside(std::int64_t p0, std::int64_t dp, std::int64_t limit, std::int64_t& first,
                 std::int64_t& last) {
    if (dp == 0) {
        if (p0 < 0 || p0 >= limit) first = last = 0;
        return;
    }
    // 0 <= p0 + i dp <= limit - 1
    std::int64_t lo, hi;
    if (dp > 0) {
        lo = ceil_div(-p0, dp);
        hi = floor_div(limit - 1 - p0, dp);
    } else {
        lo = ceil_div(limit - 1 - p0, dp);
        hi = floor_div(-p0, dp);
    }
    first = std::max(first, lo);
    last = std::min(last, hi + 1);
    if (last <= first) first = last = 0;  // the line misses: nothing inside
}

}  // namespace

std::uint32_t* UprightPixels::prepare(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.resize(static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(height_ + 2));
    return rows();
}

void UprightPixels::finish() {
    const int s = stride();
    std::fill_n(pixels_.begin(), s, 0u);
    std::fill_n(pixels_.end() - s, s, 0u);
    for (int y = 1; y <= height_; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * s;
        row[0] = row[s - 1] = 0;
        for (int x = 1; x <= width_; ++x) row[x] = premultiplied(row[x]);
    }
}

void UprightPixels::assign(const std::uint32_t* argb, int pitch, int width, int height) {
    std::uint32_t* to = prepare(width, height);
    for (int y = 0; y < height_; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * stride(),
                    argb + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
    finish();
}

PixelRect turned_bounds(int width, int height, const Turn& turn) {
    const double rad = turn.degrees * kPi / 180;
    const double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    // Smoothing reaches half a pixel past the picture's edges.
    const double hw = width / 2.0 + 0.5, hh = height / 2.0 + 0.5;
    const double ex = hw * c + hh * s, ey = hw * s + hh * c;
    const int x0 = static_cast<int>(std::floor(turn.centre_x - ex));
    const int y0 = static_cast<int>(std::floor(turn.centre_y - ey));
    const int x1 = static_cast<int>(std::ceil(turn.centre_x + ex));
    const int y1 = static_cast<int>(std::ceil(turn.centre_y + ey));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void turn_pixels(const UprightPixels& picture, const Turn& turn, const PixelRect& area,
                 std::uint32_t* out, int pitch) {
    const double rad = turn.degrees * kPi / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    const double mirror = turn.flip_x ? -1 : 1;
    // A target pixel's centre, taken back through the turn (and the mirror) into the picture,
    // gives a place in the framed picture, whose pixel i + 1 is the picture's pixel i: a step
    // right on the target is a step of (du, dv) there.
    const double du = mirror * c, dv = -s;
    const auto dU = static_cast<std::int64_t>(std::llround(du * kOne));
    const auto dV = static_cast<std::int64_t>(std::llround(dv * kOne));
    // Samples keep their four neighbours inside the frame: places in [0, size + 1).
    const std::int64_t u_limit = (std::int64_t{picture.width()} + 1) * kOne;
    const std::int64_t v_limit = (std::int64_t{picture.height()} + 1) * kOne;
    const std::uint32_t* framed = picture.framed();
    const int stride = picture.stride();

    for (int j = 0; j < area.h; ++j) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(j) * pitch;
        const double dx = area.x + 0.5 - turn.centre_x;
        const double dy = area.y + j + 0.5 - turn.centre_y;
        // Picture pixel i's centre is at i + 0.5 from its left edge: + width / 2 - 0.5 + 1.
        const double u = mirror * (dx * c + dy * s) + picture.width() / 2.0 + 0.5;
        const double v = -dx * s + dy * c + picture.height() / 2.0 + 0.5;
        const auto U0 = static_cast<std::int64_t>(std::llround(u * kOne));
        const auto V0 = static_cast<std::int64_t>(std::llround(v * kOne));
        std::int64_t first = 0, last = area.w;
        keep_inside(U0, dU, u_limit, first, last);
        keep_inside(V0, dV, v_limit, first, last);
        std::fill(row, row + first, 0u);
        std::fill(row + last, row + area.w, 0u);
        // Inside the span every place is in range, so the loop reads without checks.
        auto U = static_cast<std::int32_t>(U0 + first * dU);
        auto V = static_cast<std::int32_t>(V0 + first * dV);
        const auto stepU = static_cast<std::int32_t>(dU), stepV = static_cast<std::int32_t>(dV);
        for (std::int64_t i = first; i < last; ++i, U += stepU, V += stepV) {
            const std::uint32_t* p = framed + (V >> kFraction) * stride + (U >> kFraction);
            const auto fu = static_cast<std::uint32_t>(U >> (kFraction - 8)) & 0xFF;
            const auto fv = static_cast<std::uint32_t>(V >> (kFraction - 8)) & 0xFF;
            const std::uint32_t a = p[0], b = p[1], c = p[stride], d = p[stride + 1];
            // Most of a cartoon is flat colour: four equal neighbours need no blending.
            if (a == b && a == c && a == d) {
                row[i] = straight(a);
                continue;
            }
            row[i] = straight(mix(mix(a, b, fu), mix(c, d, fu), fv));
        }
    }
}

}  // namespace rt::sdl
