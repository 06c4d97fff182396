#include "runtime/platform/sdl/tile_repeat.h"

#include <algorithm>
#include <cmath>

namespace rt::sdl {

namespace {

// The start of a piece of `size` pixels inside a repeat of `repeat` pixels, for a source that
// starts at `start` and is `length` long in a texture of `texture` pixels.
int start_in_repeat(int start, int length, int texture, int size, int repeat) {
    if (start + length >= texture) return repeat - size;
    const int at = static_cast<int>(std::lround(static_cast<double>(start) * repeat / texture));
    return std::clamp(at, 0, repeat - size);
}

}  // namespace

int repeat_pixels(const std::vector<TileCopy>& copies, bool across, int texture, float length) {
    int whole = -1;  // the size of the pieces that show the whole repeat, while they agree
    for (const TileCopy& t : copies) {
        const int start = across ? t.src.x : t.src.y, size = across ? t.src.w : t.src.h;
        const int drawn = across ? t.dst.w : t.dst.h;
        if (start != 0 || size != texture || (whole >= 0 && drawn != whole)) {
            whole = -1;
            break;
        }
        whole = drawn;
    }
    if (whole > 0) return whole;
    // A half-open span `length` long holds floor or ceil of it pixel centres; the slack keeps a
    // whole number of pixels from counting one more through rounding.
    return std::max(1, static_cast<int>(std::ceil(length - 1e-3f)));
}

bool map_onto_repeat(const std::vector<TileCopy>& copies, int texture_w, int texture_h,
                     int repeat_w, int repeat_h, std::vector<TileCopy>& out) {
    out.clear();
    if (texture_w <= 0 || texture_h <= 0) return false;
    for (const TileCopy& t : copies) {
        if (t.dst.w > repeat_w || t.dst.h > repeat_h) return false;
        const SDL_Rect src{start_in_repeat(t.src.x, t.src.w, texture_w, t.dst.w, repeat_w),
                           start_in_repeat(t.src.y, t.src.h, texture_h, t.dst.h, repeat_h),
                           t.dst.w, t.dst.h};
        out.push_back({src, t.dst});
    }
    return true;
}

// FNV-1a over the pieces' source rectangles and their places relative to `origin`.
std::uint64_t shape_of(const std::vector<TileCopy>& copies, SDL_Point origin) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int value) {
        const auto v = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
    };
    for (const TileCopy& t : copies) {
        mix(t.src.x);
        mix(t.src.y);
        mix(t.src.w);
        mix(t.src.h);
        mix(t.dst.x - origin.x);
        mix(t.dst.y - origin.y);
        mix(t.dst.w);
        mix(t.dst.h);
    }
    return h;
}

}  // namespace rt::sdl
