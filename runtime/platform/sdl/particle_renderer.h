#pragma once
// Draws a particle system's live particles as one batch of textured quads: its sprite, or a
// soft round dot made once at start. Size and colour run from their start to their end values
// over each particle's life. The vertex buffers are kept, so a frame allocates nothing.
#include <vector>

#include "runtime/platform/sdl/geometry_draw.h"
#include "runtime/platform/sdl/sdl_handles.h"
#include "runtime/platform/sdl/sprite_geometry.h"

namespace rt {
class ParticleSystem;
}

namespace rt::sdl {

class ParticleRenderer {
public:
    explicit ParticleRenderer(SDL_Renderer* renderer);

    // `sprite` null draws the soft dot.
    void draw(const ParticleSystem& system, const ScreenMapping& map, SDL_Texture* sprite);
    SDL_Texture* dot() { return dot_.get(); }

private:
    void make_dot();

    SDL_Renderer* renderer_;
    GeometryDraw geometry_;
    TexturePtr dot_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace rt::sdl
