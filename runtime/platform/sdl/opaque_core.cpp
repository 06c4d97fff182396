#include "runtime/platform/sdl/opaque_core.h"

#include <algorithm>

namespace rt::sdl {

namespace {

// Below these a core saves less than its four extra copies cost: a copy has a fixed cost of
// its own, and blending costs about 0.4 ns a pixel more than copying.
constexpr long kMinCorePixels = 128L * 128L;
constexpr double kMinCoreShare = 0.5;

bool opaque(Uint32 argb) {
    return (argb >> 24) == 0xFF;
}

long area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

bool row_opaque(const std::vector<Uint32>& argb, int width, int y, int x0, int x1) {
    const Uint32* row = argb.data() + static_cast<std::size_t>(y) * width;
    for (int x = x0; x < x1; ++x)
        if (!opaque(row[x])) return false;
    return true;
}

bool column_opaque(const std::vector<Uint32>& argb, int width, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        if (!opaque(argb[static_cast<std::size_t>(y) * width + x])) return false;
    return true;
}

// Drops each edge line of the rectangle that holds a see-through pixel, once; whether any went.
bool peel(const std::vector<Uint32>& argb, int width, SDL_Rect& r) {
    const SDL_Rect before = r;
    if (r.h > 0 && !row_opaque(argb, width, r.y, r.x, r.x + r.w)) ++r.y, --r.h;
    if (r.h > 0 && !row_opaque(argb, width, r.y + r.h - 1, r.x, r.x + r.w)) --r.h;
    if (r.w > 0 && !column_opaque(argb, width, r.x, r.y, r.y + r.h)) ++r.x, --r.w;
    if (r.w > 0 && !column_opaque(argb, width, r.x + r.w - 1, r.y, r.y + r.h)) --r.w;
    return r.x != before.x || r.y != before.y || r.w != before.w || r.h != before.h;
}

// Leaves the see-through pixel (x, y) out by cutting the side that loses the fewest pixels.
void cut_cheapest_side(SDL_Rect& r, int x, int y) {
    const long left = static_cast<long>(x - r.x + 1) * r.h;
    const long right = static_cast<long>(r.x + r.w - x) * r.h;
    const long top = static_cast<long>(y - r.y + 1) * r.w;
    const long bottom = static_cast<long>(r.y + r.h - y) * r.w;
    if (top <= bottom && top <= left && top <= right) {
        r.h -= y - r.y + 1;
        r.y = y + 1;
    } else if (bottom <= left && bottom <= right) {
        r.h = y - r.y;
    } else if (left <= right) {
        r.w -= x - r.x + 1;
        r.x = x + 1;
    } else {
        r.w = x - r.x;
    }
}

}  // namespace

SDL_Rect opaque_core(const std::vector<Uint32>& argb, int width, int height) {
    if (width <= 0 || height <= 0 ||
        argb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    const long whole = static_cast<long>(width) * height;
    auto too_small = [whole](const SDL_Rect& r) {
        return area(r) < kMinCorePixels || static_cast<double>(area(r)) < kMinCoreShare * whole;
    };
    SDL_Rect r{0, 0, width, height};
    // Soft edges go a line at a time from every side; a see-through pixel left inside is cut
    // off by its cheapest side. Each step drops a line or more, so the search ends. Rows above
    // `clean` are opaque across the rectangle: narrowing it keeps them so.
    int clean = 0;
    for (;;) {
        while (peel(argb, width, r))
            if (too_small(r)) return {};
        int fx = -1, fy = -1;
        for (int y = std::max(clean, r.y); y < r.y + r.h && fx < 0; ++y) {
            const Uint32* row = argb.data() + static_cast<std::size_t>(y) * width;
            for (int x = r.x; x < r.x + r.w; ++x)
                if (!opaque(row[x])) {
                    fx = x;
                    fy = y;
                    break;
                }
            if (fx < 0) clean = y + 1;
        }
        if (fx < 0) return r;
        cut_cheapest_side(r, fx, fy);
        // A small opaque picture is still copied unblended whole; only a cut core must pay.
        if (too_small(r)) return {};
    }
}

void copy_around_core(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& at,
                      const SDL_Rect& core) {
    if (core.w == at.w && core.h == at.h) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (core.w <= 0 || core.h <= 0) {
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        return;
    }
    auto piece = [&](const SDL_Rect& src) {
        if (src.w <= 0 || src.h <= 0) return;
        const SDL_Rect dst{at.x + src.x, at.y + src.y, src.w, src.h};
        SDL_RenderCopy(renderer, texture, &src, &dst);
    };
    // Each copy keeps the blend mode it was queued with.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    piece(core);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const int below = core.y + core.h, right = core.x + core.w;
    piece({0, 0, at.w, core.y});
    piece({0, below, at.w, at.h - below});
    piece({0, core.y, core.x, core.h});
    piece({right, core.y, at.w - right, core.h});
}

}  // namespace rt::sdl
