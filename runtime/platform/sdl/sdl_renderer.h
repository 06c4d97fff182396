#pragma once
// Draws the scene through the main camera: the window cleared to the border colour, the 16:9
// play area filled with the camera's background, then every drawable in drawing order, clipped
// to the play area.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/platform/sdl/draw_list.h"
#include "runtime/platform/sdl/stretch_scratch.h"
#include "runtime/platform/sdl/geometry_draw.h"
#include "runtime/platform/sdl/particle_renderer.h"
#include "runtime/platform/sdl/sprite_cache.h"
#include "runtime/platform/sdl/sprite_geometry.h"
#include "runtime/platform/sdl/steady_draws.h"
#include "runtime/platform/sdl/text_renderer.h"
#include "runtime/platform/sdl/tile_repeat.h"
#include "runtime/platform/sdl/turned_draws.h"
#include "runtime/scene/math.h"

namespace rt {
class Engine;
class SpriteRenderer;
class UiImage;
class Text;
}  // namespace rt

namespace rt::sdl {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextRenderer& text, Color border);

    // Draws a whole frame into the renderer's back buffer (not presented).
    void draw(Engine& engine) {
        collect(engine);
        draw_collected(engine);
    }
    // Finds what the frame draws and gives the signature of its pixels (frame_signature.h),
    // so a caller can leave a frame undrawn that would show what is on the screen already.
    std::uint64_t collect(Engine& engine);
    // Draws what the last collect() found.
    void draw_collected(Engine& engine);
    // Whether the frame collected shows live particles other than an endless stream's.
    bool particles_live() const { return particles_live_; }

    const SteadyDraws& steady_draws() const { return steady_; }
    const StretchScratch& stretch_scratch() const { return stretch_scratch_; }
    // How many pictures drawing has made of its own since the start: looks composed, turned
    // pictures composed or turned to a new angle step, scratches made or grown. A frame that
    // makes one is doing a picture's first drawing, not a frame's work.
    int pictures_made() const {
        return steady_.composed() + turned_.composed() + turned_.turned() +
               stretch_scratch_.scratches_made();
    }

private:
    // The first frame of a scene makes its new pictures side by side (see SpriteCache::prefetch).
    // `view` and `play` are the clips the backdrop and the rest are drawn in.
    void prefetch(const ScreenMapping& map, const SDL_Rect& view, const SDL_Rect& play);
    std::optional<SpriteCache::Request> request_of(const DrawItem& item, const ScreenMapping& map,
                                                   const SDL_Rect& clip) const;
    void draw_item(const DrawItem& item, const ScreenMapping& map);
    void draw_sprite(const SpriteRenderer& sprite, const ScreenMapping& map);
    // A texture holding only part of its picture, drawn where those pixels of the whole go.
    void copy_part(const SpriteCache::Part& part, const ScreenBox& box, const Color& tint);
    void draw_tiled(const SpriteRenderer& sprite, const ScreenMapping& map);
    // The pieces of an upright tiled sprite as plain copies, where that is the cheaper way;
    // false when they must be drawn as triangles.
    // `repeat` is one repeat's drawn size in pixels.
    bool copy_tiles_upright(const Affine& world, const ScreenMapping& map, SDL_Texture* texture,
                            const SDL_Color& col, Vec2 repeat);
    // The upright tiles composed into one copy when they looked the same last frame, or, when
    // they move, copied from one repeat composed at its drawn size.
    bool copy_tiles_steady(SDL_Texture* texture, const SDL_Color& col, int repeat_w,
                           int repeat_h);
    // The upright tiles copied 1:1 from the repeat composed as `repeat` says, once that repeat
    // was drawn the frame before too; false when they must be drawn directly.
    bool copy_tiles_repeated(SDL_Texture* texture, const DrawLook& repeat);
    void draw_image(const UiImage& image, const ScreenMapping& map);
    void draw_text(const Text& text, const ScreenMapping& map);
    TextTexture text_texture(const Text& text, const ScreenMapping& map);
    // How text_texture asks for the text's picture; nullopt when nothing is drawn.
    std::optional<TextRenderer::Request> text_request(const Text& text,
                                                      const ScreenMapping& map) const;
    void copy(SDL_Texture* texture, const ScreenBox& box, const Color& tint);
    // The copy composed at the drawn size when the picture looked the same last frame; false
    // when it must be drawn directly this time (its tint and blending are already set).
    bool copy_steady(SDL_Texture* texture, const SDL_FRect& dst, Uint8 alpha);
    // A direct copy on the software renderer, by the kept scratch where SDL would make one.
    void copy_stretched(SDL_Texture* texture, const SDL_FRect& dst);
    // Opaque pictures drawn at full alpha are copied without blending: the same pixels, sooner.
    void set_blending(SDL_Texture* texture, Uint8 alpha);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextRenderer& text_;
    ParticleRenderer particles_;
    GeometryDraw geometry_;
    Color border_;
    TexturePtr white_;
    // Its triangles cost many times its copies, so upright tiles are copied instead.
    bool software_ = false;
    SteadyDraws steady_;
    TurnedDraws turned_;
    StretchScratch stretch_scratch_;
    std::vector<DrawItem> items_;
    bool particles_live_ = false;
    std::vector<SpriteCache::Request> requests_;
    std::uint64_t prefetched_scene_ = ~std::uint64_t{0};
    std::vector<TilePiece> pieces_;
    std::vector<TileCopy> tile_copies_;
    std::vector<TileCopy> repeat_copies_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace rt::sdl
