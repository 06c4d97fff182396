/*
 * Turns a particle system's particles into one batch of blended quads and hands them to
 * GeometryDraw in a single call. The constructor makes the fallback dot, which draw uses when the
 * caller passes no sprite. Each draw rebuilds the vertices from the particles' ages, while the
 * index list is kept between calls and only grows.
 */
#include "runtime/platform/sdl/particle_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/media/particle_system.h"

namespace rt::sdl {

namespace {

constexpr int kDotSide = 64;

Color lerp(const Color& a, const Color& b, float t) {
    return {rt::lerp(a.r, b.r, t), rt::lerp(a.g, b.g, t), rt::lerp(a.b, b.b, t),
            rt::lerp(a.a, b.a, t)};
}

}  // namespace

ParticleRenderer::ParticleRenderer(SDL_Renderer* renderer) : renderer_(renderer), geometry_(renderer) {
    make_dot();
}

void ParticleRenderer::make_dot() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kDotSide, kDotSide, 32, SDL_PIXELFORMAT_RGBA32));
    // On failure here or at the texture below, dot_ stays null and a draw without a sprite does
    // nothing.
    if (!s) return;
    // White, with an alpha that falls off smoothly from the middle to the rim.
    const float r = kDotSide / 2.0f;
    for (int y = 0; y < kDotSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kDotSide; ++x) {
            // The half pixel measures from pixel centres, which keeps the dot symmetric: x = 0
            // gives -0.984 and x = 63 gives +0.984.
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Solid up to d = 0.65 and clear from d = 1, so the corners (d about 1.39) clamp to 0;
            // halfway, at d = 0.825, edge and alpha are both 0.5.
            const float edge = clamp01((1 - d) / 0.35f);
            const float a = edge * edge * (3 - 2 * edge);
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255, to_byte(a));
        }
    }
    dot_.reset(readable_texture(renderer_, s.get()));
    if (!dot_) return;
    SDL_SetTextureBlendMode(dot_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(dot_.get(), SDL_ScaleModeLinear);
}

void ParticleRenderer::draw(const ParticleSystem& system, const ScreenMapping& map,
                            SDL_Texture* sprite) {
    const auto& particles = system.particles();
    if (particles.empty()) return;
    SDL_Texture* texture = sprite ? sprite : dot_.get();
    if (!texture) return;
    // A sprite shared with sprite renderers may carry their tint: particles tint per vertex.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // an opaque sprite's too

    vertices_.clear();
    for (const Particle& p : particles) {
        // A lifetime of zero or less counts as the end of life, which also avoids dividing by it.
        const float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1;
        const float half =
            std::abs(rt::lerp(system.size_start, system.size_end, t)) * map.pixels_per_unit / 2;
        const Color c = lerp(system.color_start, system.color_end, t);
        const SDL_Color col{to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
        if (half <= 0 || col.a == 0) continue;
        const Vec2 s = map.to_screen(p.position);
        vertices_.push_back({{s.x - half, s.y - half}, col, {0, 0}});
        vertices_.push_back({{s.x + half, s.y - half}, col, {1, 0}});
        vertices_.push_back({{s.x + half, s.y + half}, col, {1, 1}});
        vertices_.push_back({{s.x - half, s.y + half}, col, {0, 1}});
    }
    const std::size_t quads = vertices_.size() / 4;
    if (quads == 0) return;
    // The index pattern is the same for every batch: grow it once, reuse it after.
    for (std::size_t q = indices_.size() / 6; q < quads; ++q) {
        // Quad q owns vertices 4q to 4q + 3, clockwise on screen from the top left; q = 2 gives
        // the triangles 8, 9, 10 and 8, 10, 11.
        const int b = static_cast<int>(q * 4);
        indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // The index count comes from quads, not indices_.size(): after a larger batch the list's tail
    // names vertices this one lacks.
    geometry_.draw(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                   static_cast<int>(quads * 6));
}

}  // namespace rt::sdl
