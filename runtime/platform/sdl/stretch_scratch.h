#pragma once
// Stretched copies on the software renderer through a scratch texture that is kept.
//
// SDL's software renderer stretches a picture through a scratch surface it makes and frees on
// every draw (three or four heap allocations) when the picture is smoothed (linear scaling) and
// tinted, faded or blended, and when it reaches past the edge of what it is drawn into (so that
// clipping does not shift the stretch's pixels): first the bare stretch into the scratch, then
// the scratch copied in 1:1 with the tint and blending. Here the same two passes go through a
// scratch texture kept for each pixel format and grown as needed, so the pixels are SDL's own
// and nothing is allocated once the scratch is large enough. A picture growing, fading or
// sliding in from the side of the room takes this way every frame until it settles.
#include <SDL.h>

#include <vector>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

class StretchScratch {
public:
    // Larger pictures go SDL's way: a scratch that large would cost more than its allocations.
    static constexpr long kMaxPixels = 4096L * 2304L;

    explicit StretchScratch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Whether SDL's software renderer may stretch `src` of `texture` (all of it when null) to
    // `at` (whole pixels, relative to the viewport, as SDL cuts them) through a scratch surface
    // of its own: stretched, and smoothed or reaching past an edge of the current render target.
    // Going through the kept scratch where SDL would not gives the same pixels.
    bool through_scratch(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at) const;

    // Draws `src` of `texture` (its tint, alpha and blending set) stretched to `at` by the kept
    // scratch. False when it cannot: then draw it SDL's way.
    bool draw(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at);

    // SDL_RenderCopy, by the kept scratch where SDL would make one of its own.
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at);

    // How many times the scratch has been made or grown since the start.
    int scratches_made() const { return made_; }

private:
    struct Scratch {
        Uint32 format = 0;
        TexturePtr texture;
        int width = 0, height = 0;
    };
    // The scratch of `format` at least width x height; null if SDL cannot make it.
    SDL_Texture* scratch_for(Uint32 format, int width, int height);

    SDL_Renderer* renderer_;
    std::vector<Scratch> scratches_;
    int made_ = 0;
};

}  // namespace rt::sdl
