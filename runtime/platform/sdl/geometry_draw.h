#pragma once
// Triangles for the scene renderer. With the software renderer drawing into the window they are
// drawn by our own code (triangle_fill.h) straight into the window's pixels, because SDL's own
// triangle path there allocates a few dozen times a draw; with any other renderer, into a
// render target, or from a picture we cannot read, SDL draws them as before.
#include <SDL.h>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// A texture made from `surface`. With the software renderer it is one whose pixels can be read
// where they are (a streaming texture), so our triangles can sample it; the pixels and the look
// are the same either way. Only what triangles draw is made so: the plain pictures are left to
// SDL's copies as they were. Null when SDL cannot make it.
SDL_Texture* readable_texture(SDL_Renderer* renderer, SDL_Surface* surface);
// A readable texture with the pixels of `source` (any texture), read back through a scratch
// render target; null when SDL cannot. The renderer's target, clip and `source`'s settings are
// as they were afterwards.
TexturePtr readable_copy(SDL_Renderer* renderer, SDL_Texture* source);

class GeometryDraw {
public:
    explicit GeometryDraw(SDL_Renderer* renderer);

    // As SDL_RenderGeometry: `texture` may be null; its colour and alpha modulation are expected
    // to be plain and its blending alpha blending (the vertices carry the tint), or SDL draws.
    void draw(SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
              const int* indices, int index_count);

    // How many draws went which way since the start (for tests).
    int own_draws() const { return own_; }
    int sdl_draws() const { return sdl_; }

private:
    bool draw_own(SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                  const int* indices, int index_count);

    SDL_Renderer* renderer_;
    bool software_ = false;
    int own_ = 0, sdl_ = 0;
};

}  // namespace rt::sdl
