#pragma once
// Stretched pictures that reach past the edge of what they are drawn into, on the software
// renderer.
//
// SDL's software renderer stretches such a picture into a scratch surface it makes and frees on
// every draw (three or four heap allocations), then copies that in, so that clipping does not
// shift the stretch's pixels. Here the same two passes go through a scratch texture that is kept
// (one for each pixel format, grown as needed): the pixels are SDL's own, and nothing is
// allocated once the scratch is large enough. Pictures sliding in from the side of the room,
// growing or fading across an edge, take this way every frame.
#include <SDL.h>

#include <vector>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

class EdgeStretch {
public:
    // Larger pictures go SDL's way: a scratch that large would cost more than its allocations.
    static constexpr long kMaxPixels = 4096L * 2304L;

    explicit EdgeStretch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Whether SDL's software renderer would stretch `texture` to `at` (whole pixels, relative to
    // the viewport, as SDL cuts them) through a scratch surface of its own: stretched, and
    // reaching past an edge of the current render target.
    bool through_scratch(SDL_Texture* texture, const SDL_Rect& at) const;

    // Draws `texture` (its tint, alpha and blending set) stretched to `at` by the kept scratch.
    // False when it cannot: then draw it SDL's way.
    bool draw(SDL_Texture* texture, const SDL_Rect& at);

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
