#pragma once
// The opaque middle of a picture, so that a copy blends only where it must.
//
// The software renderer copies an opaque picture about twice as fast without blending, but a
// picture with even one see-through pixel must be blended, and many of our large pictures (a
// room's backdrop, a shelf) are opaque apart from their soft edges. Such a picture is copied as
// its opaque middle, unblended, and the strips around it, blended: the same pixels, sooner.
#include <SDL.h>

#include <vector>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// A rectangle inside a `width` x `height` picture of ARGB pixels (rows top down, alpha in the
// top byte) holding only opaque pixels: the whole picture when every pixel is opaque, an empty
// one (w = h = 0) when no middle worth copying apart is found.
SDL_Rect opaque_core(const std::vector<Uint32>& argb, int width, int height);

// A composed picture split for copying: its opaque middle copied from `whole` without
// blending, and up to four rims around it, each a small texture of its own that blends. The
// software renderer remaps a texture (an allocation) each time its blend mode changes, so no
// texture here ever changes mode between copies.
struct CoreSplit {
    SDL_Rect core{};  // inside the picture; empty: the whole picture blends
    TexturePtr rims[4];
    SDL_Rect rim_rects[4]{};  // where each rim sits inside the picture
};

// Makes the rims of `core` from the picture's pixels and sets the blend modes: `whole` copies
// unblended when `core` is all of it or has rims, blended when `core` is empty. When a rim
// cannot be made, the split is left empty and `whole` blends: slower, never wrong.
CoreSplit split_around_core(SDL_Renderer* renderer, SDL_Texture* whole,
                            const std::vector<Uint32>& argb, int width, int height,
                            const SDL_Rect& core);

// Copies the picture 1:1 to `at` as `split` says.
void copy_around_core(SDL_Renderer* renderer, SDL_Texture* whole, const SDL_Rect& at,
                      const CoreSplit& split);

}  // namespace rt::sdl
