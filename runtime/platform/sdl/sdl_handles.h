#pragma once
// Owning pointers for SDL's C objects, so every early return frees what it made.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace rt::sdl {

struct SdlDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

// A colour component of 0..1 (clamped) as a byte.
inline Uint8 to_byte(float v) {
    const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(c * 255.0f + 0.5f);
}

}  // namespace rt::sdl
