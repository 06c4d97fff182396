// Tiled sprites on the window: upright ones copied in pieces, a still one composed whole, a
// scrolling one copied from one repeat composed at its drawn size, and the rest as triangles.
#include <algorithm>
#include <cmath>

#include "runtime/media/materials.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/platform/sdl/sdl_renderer.h"
#include "runtime/platform/sdl/tile_repeat.h"

namespace rt::sdl {

namespace {

// Marks the look of one composed repeat of a tiled picture apart from its pieces' shapes.
constexpr std::uint64_t kRepeatShape = 0x7265706561740000ull;

}  // namespace

void SceneRenderer::draw_tiled(const SpriteRenderer& sprite, const ScreenMapping& map) {
    const Affine world = sprite.object().world_matrix();
    // The pixel size of one repeat of the image decides how finely it is rasterised.
    const ScreenBox tile_box = screen_box(world, sprite.tile, map);
    if (tile_box.width <= 0 || tile_box.height <= 0) return;
    SDL_Texture* texture =
        sprites_.get(sprite.sprite, sprite.collection, tile_box.width, tile_box.height);
    const Color& c = sprite.color;
    const SDL_Color col{to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    if (!texture || col.a == 0) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // the vertices carry the alpha

    tile_pieces(sprite.size, sprite.tile, Materials::global().offset(sprite.material), pieces_);
    if (copy_tiles_upright(world, map, texture, col, {tile_box.width, tile_box.height})) return;
    vertices_.clear();
    indices_.clear();
    for (const TilePiece& p : pieces_) {
        const auto corners = screen_corners(world, map, p.x0, p.y0, p.x1, p.y1);
        const int b = static_cast<int>(vertices_.size());
        vertices_.push_back({{corners[0].x, corners[0].y}, col, {p.u0, p.v1}});
        vertices_.push_back({{corners[1].x, corners[1].y}, col, {p.u1, p.v1}});
        vertices_.push_back({{corners[2].x, corners[2].y}, col, {p.u1, p.v0}});
        vertices_.push_back({{corners[3].x, corners[3].y}, col, {p.u0, p.v0}});
        indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    if (indices_.empty()) return;
    geometry_.draw(sprites_.readable(texture), vertices_.data(), static_cast<int>(vertices_.size()),
                   indices_.data(), static_cast<int>(indices_.size()));
}

bool SceneRenderer::copy_tiles_upright(const Affine& world, const ScreenMapping& map,
                                       SDL_Texture* texture, const SDL_Color& col, Vec2 repeat) {
    if (!software_) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    // Upright and unmirrored: each piece is a plain rectangle on the screen.
    const auto whole = screen_corners(world, map, -0.5f, -0.5f, 0.5f, 0.5f);
    constexpr float kFlat = 1e-3f;
    if (std::abs(whole[0].y - whole[1].y) > kFlat || std::abs(whole[1].x - whole[2].x) > kFlat ||
        !(whole[1].x > whole[0].x) || !(whole[0].y > whole[3].y))
        return false;
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    set_blending(texture, col.a);
    tile_copies_.clear();
    for (const TilePiece& p : pieces_) {
        const auto c = screen_corners(world, map, p.x0, p.y0, p.x1, p.y1);
        const PixelRect at = covered_pixels(c[3].x, c[3].y, c[1].x, c[1].y);
        if (at.w <= 0 || at.h <= 0) continue;  // a sliver its neighbours cover
        const SDL_Rect dst{at.x, at.y, at.w, at.h};
        const int sx = static_cast<int>(std::lround(p.u0 * static_cast<float>(tw)));
        const int sy = static_cast<int>(std::lround(p.v0 * static_cast<float>(th)));
        const SDL_Rect src{
            sx, sy, std::max(1, static_cast<int>(std::lround(p.u1 * static_cast<float>(tw))) - sx),
            std::max(1, static_cast<int>(std::lround(p.v1 * static_cast<float>(th))) - sy)};
        tile_copies_.push_back({src, dst});
    }
    if (copy_tiles_steady(texture, col, repeat_pixels(tile_copies_, true, tw, repeat.x),
                          repeat_pixels(tile_copies_, false, th, repeat.y)))
        return true;
    for (const TileCopy& t : tile_copies_) {
        if (software_)
            stretch_scratch_.copy(texture, &t.src, t.dst);
        else
            SDL_RenderCopy(renderer_, texture, &t.src, &t.dst);
    }
    return true;
}

bool SceneRenderer::copy_tiles_steady(SDL_Texture* texture, const SDL_Color& col,
                                      int repeat_w, int repeat_h) {
    if (tile_copies_.empty()) return false;
    int x0 = tile_copies_[0].dst.x, y0 = tile_copies_[0].dst.y, x1 = x0, y1 = y0;
    for (const TileCopy& t : tile_copies_) {
        x0 = std::min(x0, t.dst.x);
        y0 = std::min(y0, t.dst.y);
        x1 = std::max(x1, t.dst.x + t.dst.w);
        y1 = std::max(y1, t.dst.y + t.dst.h);
    }
    // The pieces keep their whole pixels in the copy, which is copied back 1:1: the same
    // pixels as drawing them directly.
    const SDL_Rect at{x0, y0, x1 - x0, y1 - y0};
    const DrawLook look{texture, at.w, at.h, col, shape_of(tile_copies_, {x0, y0})};
    // Tiles whose pieces moved since the last frame are copied from one composed repeat, and
    // stay so while they are drawn every frame: a slow scroll that rests a frame now and then
    // would otherwise compose the whole picture on every rest, for one frame's use.
    const DrawLook repeat{texture, repeat_w, repeat_h, col, kRepeatShape};
    if (!steady_.holds(look) && (steady_.holds(repeat) || !steady_.seen_before(look))) {
        steady_.note(look);
        return copy_tiles_repeated(texture, repeat);
    }
    steady_.note(repeat);
    SDL_Texture* composed = steady_.get(look, [&] {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        for (const TileCopy& t : tile_copies_) {
            const SDL_Rect d{t.dst.x - x0, t.dst.y - y0, t.dst.w, t.dst.h};
            SDL_RenderCopy(renderer_, texture, &t.src, &d);
        }
    });
    if (!composed) return false;
    steady_.copy(composed, at);
    return true;
}

bool SceneRenderer::copy_tiles_repeated(SDL_Texture* texture, const DrawLook& repeat) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 ||
        !map_onto_repeat(tile_copies_, tw, th, repeat.width, repeat.height, repeat_copies_))
        return false;
    SDL_Texture* composed = steady_.get(repeat, [&] {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect whole{0, 0, repeat.width, repeat.height};
        SDL_RenderCopy(renderer_, texture, nullptr, &whole);
    });
    if (!composed) return false;
    // Only these copies use the repeat, so its blend mode stays put from frame to frame (a
    // change would remap it).
    const bool plain = repeat.tint.a == 255 && sprites_.opaque(texture);
    SDL_SetTextureBlendMode(composed, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (const TileCopy& t : repeat_copies_) SDL_RenderCopy(renderer_, composed, &t.src, &t.dst);
    return true;
}

}  // namespace rt::sdl
