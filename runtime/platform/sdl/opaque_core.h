#pragma once
// The opaque middle of a picture, so that a copy blends only where it must.
//
// The software renderer copies an opaque picture about twice as fast without blending, but a
// picture with even one see-through pixel must be blended, and many of our large pictures (a
// room's backdrop, a shelf) are opaque apart from their soft edges. Such a picture is copied as
// its opaque middle, unblended, and the strips around it, blended: the same pixels, sooner.
#include <SDL.h>

#include <vector>

namespace rt::sdl {

// A rectangle inside a `width` x `height` picture of ARGB pixels (rows top down, alpha in the
// top byte) holding only opaque pixels: the whole picture when every pixel is opaque, an empty
// one (w = h = 0) when no middle worth copying apart is found.
SDL_Rect opaque_core(const std::vector<Uint32>& argb, int width, int height);

// Copies `texture` 1:1 to `at`: its `core` without blending, the rest blended. The texture's
// blend mode is left at blending (or at none when the core is the whole picture).
void copy_around_core(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& at,
                      const SDL_Rect& core);

}  // namespace rt::sdl
