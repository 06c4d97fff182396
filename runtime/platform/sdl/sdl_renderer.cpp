#include "runtime/platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine.h"
#include "runtime/media/particle_system.h"
#include "runtime/platform/sdl/frame_signature.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "runtime/scene/camera.h"

namespace rt::sdl {

namespace {

// The pixel size a particle system's sprite is rasterised at: its largest particle.
float particle_pixels(const ParticleSystem& p, const ScreenMapping& map) {
    // Sizes of 0.2 and -0.5 at 100 pixels per unit give 50, so particles are scaled down from the
    // sprite rather than up.
    return std::max(std::abs(p.size_start), std::abs(p.size_end)) * map.pixels_per_unit;
}

void set_draw_color(SDL_Renderer* r, const Color& c) {
    SDL_SetRenderDrawColor(r, to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
}

// Images without a sprite use this texture. The colour modulation multiplies the texture's colour,
// so stretched white comes out as exactly the tint. A failure gives null, which copy() skips.
TexturePtr make_white(SDL_Renderer* renderer) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    TexturePtr t(SDL_CreateTextureFromSurface(renderer, s.get()));
    if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

// Whole pixels, so the bars, the view and the play area meet on clean edges.
SDL_Rect whole_pixels(const Viewport& v) {
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
            static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height))};
}

// A picture made a pixel off its drawn size (an SVG keeps its shape when rasterised, so one side
// may come out a pixel longer) is drawn at its own size, centred where it was: a plain copy
// instead of a stretch, and nothing moves by more than a pixel.
SDL_FRect snapped_to_size(int tw, int th, const SDL_FRect& dst) {
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (std::abs(tw - w) > 1 || std::abs(th - h) > 1 || (tw == w && th == h)) return dst;
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    return {dst.x + (dst.w - fw) / 2, dst.y + (dst.h - fh) / 2, fw, fh};
}

SDL_FRect snapped_to_texture(SDL_Texture* texture, const SDL_FRect& dst) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return dst;
    return snapped_to_size(tw, th, dst);
}

SDL_FRect corner_box(const ScreenBox& box) {
    return {box.centre.x - box.width / 2, box.centre.y - box.height / 2, box.width, box.height};
}

// The pixels of an upright box (counted from its top-left corner) that lie inside `clip`; empty
// for a turned or mirrored box, which the sprite cache then makes whole.
SDL_Rect shown_of_box(const ScreenBox& box, const SDL_Rect& clip) {
    if (box.angle != 0 || box.flip_x) return {};
    const SDL_FRect dst = corner_box(box);
    const float x0 = std::max(dst.x, static_cast<float>(clip.x)) - dst.x;
    const float y0 = std::max(dst.y, static_cast<float>(clip.y)) - dst.y;
    const float x1 = std::min(dst.x + dst.w, static_cast<float>(clip.x + clip.w)) - dst.x;
    const float y1 = std::min(dst.y + dst.h, static_cast<float>(clip.y + clip.h)) - dst.y;
    if (!(x1 > x0 && y1 > y0)) return {};
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left,
            static_cast<int>(std::ceil(y1)) - top};
}

bool covers(const SDL_Rect& r, int width, int height) {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= width && r.y + r.h >= height;
}

// Whether a picture drawn in `box` could leave a pixel inside the renderer's clip rectangle.
// The software renderer turns a turned picture whole before clipping it, so a turned picture
// parked outside the view (a thing that has slid out of the room) would cost as much as one
// on the screen.
bool reaches_clip(SDL_Renderer* r, const ScreenBox& box) {
    if (!SDL_RenderIsClipEnabled(r)) return true;
    SDL_Rect clip;
    SDL_RenderGetClipRect(r, &clip);
    const float turn = box.angle * 3.14159265f / 180;
    const float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
    // Half the turned picture's upright bounds, and a pixel for the renderer's rounding.
    const float hx = (box.width * c + box.height * s) / 2 + 1;
    const float hy = (box.width * s + box.height * c) / 2 + 1;
    return box.centre.x + hx > static_cast<float>(clip.x) &&
           box.centre.x - hx < static_cast<float>(clip.x + clip.w) &&
           box.centre.y + hy > static_cast<float>(clip.y) &&
           box.centre.y - hy < static_cast<float>(clip.y + clip.h);
}

bool is_backdrop(const DrawItem& item) {
    return item.kind == DrawKind::Sprite &&
           static_cast<const SpriteRenderer&>(*item.component).backdrop;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextRenderer& text,
                             Color border)
    : renderer_(renderer),
      sprites_(sprites),
      text_(text),
      particles_(renderer),
      geometry_(renderer),
      border_(border),
      white_(make_white(renderer)),
      steady_(renderer),
      turned_(renderer),
      stretch_scratch_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::uint64_t SceneRenderer::collect(Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Vec2 output{static_cast<float>(w), static_cast<float>(h)};
    Camera* camera = engine.main_camera();
    items_.clear();
    if (camera) collect_draw_items(engine.scene(), items_);
    particles_live_ = false;
    for (const DrawItem& item : items_) {
        if (item.kind != DrawKind::Particles) continue;
        const auto& p = static_cast<const ParticleSystem&>(*item.component);
        // An endless stream (a drip, running water) is ambient; a burst is an event.
        const bool endless = p.rate > 0 && p.duration <= 0;
        if (!p.particles().empty() && !endless) particles_live_ = true;
    }
    return frame_signature(output, border_, camera, items_);
}

void SceneRenderer::draw_collected(Engine& engine) {
    const std::uint64_t dropped = sprites_.dropped();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Vec2 output{static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderSetClipRect(renderer_, nullptr);
    Camera* camera = engine.main_camera();
    // The border shows only where an opaque view leaves the window uncovered: clearing what the
    // view's fill replaces would cost a whole-window pass for nothing.
    if (!camera || to_byte(camera->background.a) != 255 ||
        !covers(whole_pixels(camera->view(output)), w, h)) {
        set_draw_color(renderer_, border_);
        SDL_RenderClear(renderer_);
    }

    if (camera) {
        const SDL_Rect play = whole_pixels(camera->viewport(output));
        const SDL_Rect view = whole_pixels(camera->view(output));
        set_draw_color(renderer_, camera->background);
        // An opaque background replaces what is there: the software renderer fills it many
        // times faster than it blends it.
        const bool opaque = to_byte(camera->background.a) == 255;
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &view);
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const ScreenMapping map = ScreenMapping::from(*camera, output);
        if (engine.scene_loads() != prefetched_scene_) {
            prefetched_scene_ = engine.scene_loads();
            prefetch(map, view, play);
        }
        const SDL_Rect* clip = nullptr;
        for (const DrawItem& item : items_) {
            const SDL_Rect* wanted = is_backdrop(item) ? &view : &play;
            if (wanted != clip) SDL_RenderSetClipRect(renderer_, clip = wanted);
            draw_item(item, map);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // Either cache frees textures only here, so a smaller count says one went.
    const std::size_t sprites = sprites_.size(), texts = text_.size();
    sprites_.end_frame();
    text_.end_frame();
    if (sprites_.dropped() != dropped || sprites_.size() < sprites || text_.size() < texts)
        steady_.textures_freed();
    steady_.end_frame();
    turned_.end_frame();
}

void SceneRenderer::prefetch(const ScreenMapping& map, const SDL_Rect& view,
                             const SDL_Rect& play) {
    // A scene's pictures mostly stand still: made at their drawn size, its first frame and
    // every still one after it are plain copies, with nothing stretched or composed.
    sprites_.exact_sizes_for_this_frame();
    requests_.clear();
    for (const DrawItem& item : items_)
        if (auto r = request_of(item, map, is_backdrop(item) ? view : play))
            requests_.push_back(*r);
    // The texts are made on a thread of their own meanwhile, their textures here after.
    std::vector<TextRenderer::Request> texts;
    for (const DrawItem& item : items_)
        if (item.kind == DrawKind::Text)
            if (auto r = text_request(static_cast<const Text&>(*item.component), map))
                texts.push_back(*r);
    text_.start_prefetch(std::move(texts));
    sprites_.prefetch(requests_, [] {});
    text_.finish_prefetch();
}

std::optional<SpriteCache::Request> SceneRenderer::request_of(const DrawItem& item,
                                                               const ScreenMapping& map,
                                                               const SDL_Rect& clip) const {
    switch (item.kind) {
        case DrawKind::Sprite: {
            const auto& s = static_cast<const SpriteRenderer&>(*item.component);
            const ScreenBox box = screen_box(s.object().world_matrix(), s.tiled ? s.tile : s.size, map);
            const SDL_Rect needed = s.tiled ? SDL_Rect{} : shown_of_box(box, clip);
            return SpriteCache::Request{&s.sprite, &s.collection, box.width, box.height, needed};
        }
        case DrawKind::Image: {
            const auto& i = static_cast<const UiImage&>(*item.component);
            if (i.sprite.empty()) return std::nullopt;
            const ScreenBox box = screen_box(i.object().world_matrix(), i.size, map);
            return SpriteCache::Request{&i.sprite, nullptr, box.width, box.height};
        }
        case DrawKind::Particles: {
            const auto& p = static_cast<const ParticleSystem&>(*item.component);
            if (p.sprite.empty()) return std::nullopt;
            const float px = particle_pixels(p, map);
            return SpriteCache::Request{&p.sprite, nullptr, px, px};
        }
        case DrawKind::Text:
            break;
    }
    return std::nullopt;
}

void SceneRenderer::draw_item(const DrawItem& item, const ScreenMapping& map) {
    switch (item.kind) {
        case DrawKind::Sprite: {
            const auto& s = static_cast<const SpriteRenderer&>(*item.component);
            if (s.tiled)
                draw_tiled(s, map);
            else
                draw_sprite(s, map);
            break;
        }
        case DrawKind::Image:
            draw_image(static_cast<const UiImage&>(*item.component), map);
            break;
        case DrawKind::Text:
            draw_text(static_cast<const Text&>(*item.component), map);
            break;
        case DrawKind::Particles: {
            const auto& p = static_cast<const ParticleSystem&>(*item.component);
            SDL_Texture* sprite = nullptr;
            if (!p.sprite.empty()) {
                const float px = particle_pixels(p, map);
                // Drawn by triangles, which read its pixels.
                sprite = sprites_.readable(sprites_.get(p.sprite, px, px));
            }
            particles_.draw(p, map, sprite);
            break;
        }
    }
}

void SceneRenderer::copy(SDL_Texture* texture, const ScreenBox& box, const Color& tint) {
    if (!texture || box.width <= 0 || box.height <= 0) return;
    const Uint8 alpha = to_byte(tint.a);
    if (alpha == 0 || !reaches_clip(renderer_, box)) return;
    SDL_SetTextureColorMod(texture, to_byte(tint.r), to_byte(tint.g), to_byte(tint.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    set_blending(texture, alpha);
    const SDL_FRect dst = corner_box(box);
    // The plain copy where it does the same: the software renderer turns a turned copy into
    // two passes through a scratch surface even when nothing turns.
    if (box.angle == 0 && !box.flip_x) {
        if (!software_) {
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
            return;
        }
        const SDL_FRect at = snapped_to_texture(texture, dst);
        if (!copy_steady(texture, at, alpha)) copy_stretched(texture, at);
        return;
    }
    // The software renderer's own turned copy allocates scratch surfaces on every draw.
    if (software_ && turned_.draw(texture, dst, box.angle, box.flip_x)) return;
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, box.angle, nullptr,
                      box.flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

bool SceneRenderer::copy_steady(SDL_Texture* texture, const SDL_FRect& dst, Uint8 alpha) {
    // The rectangle the software renderer itself would fill: each number cut to a whole pixel.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (at.w <= 0 || at.h <= 0) return false;
    DrawLook look{texture, at.w, at.h, {255, 255, 255, alpha}};
    SDL_GetTextureColorMod(texture, &look.tint.r, &look.tint.g, &look.tint.b);
    SDL_Texture* composed = steady_.get(look, [&] {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect whole{0, 0, at.w, at.h};
        SDL_RenderCopy(renderer_, texture, nullptr, &whole);
    });
    if (!composed) return false;
    steady_.copy(composed, at);
    return true;
}

void SceneRenderer::copy_stretched(SDL_Texture* texture, const SDL_FRect& dst) {
    // The whole pixels the software renderer itself would fill.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (stretch_scratch_.through_scratch(texture, nullptr, at) &&
        stretch_scratch_.draw(texture, nullptr, at))
        return;
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SceneRenderer::draw_sprite(const SpriteRenderer& sprite, const ScreenMapping& map) {
    const ScreenBox box = screen_box(sprite.object().world_matrix(), sprite.size, map);
    if (box.width <= 0 || box.height <= 0) return;
    Color tint = sprite.color;
    tint.a = std::max(tint.a, sprite.draw_floor);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    const SDL_Rect needed = SDL_RenderIsClipEnabled(renderer_) ? shown_of_box(box, clip) : SDL_Rect{};
    const SpriteCache::Part part =
        sprites_.get_part(sprite.sprite, sprite.collection, box.width, box.height, needed);
    if (part.whole())
        copy(part.texture, box, tint);
    else
        copy_part(part, box, tint);
}

void SceneRenderer::copy_part(const SpriteCache::Part& part, const ScreenBox& box,
                              const Color& tint) {
    if (!part.texture) return;
    const Uint8 alpha = to_byte(tint.a);
    if (alpha == 0 || !reaches_clip(renderer_, box)) return;
    SDL_SetTextureColorMod(part.texture, to_byte(tint.r), to_byte(tint.g), to_byte(tint.b));
    SDL_SetTextureAlphaMod(part.texture, alpha);
    set_blending(part.texture, alpha);
    const SDL_Rect& shown = part.shown;
    const SDL_FRect whole = corner_box(box);
    if (!software_) {
        const float sx = whole.w / part.picture_width, sy = whole.h / part.picture_height;
        const SDL_FRect dst{whole.x + shown.x * sx, whole.y + shown.y * sy, shown.w * sx,
                            shown.h * sy};
        SDL_RenderCopyF(renderer_, part.texture, nullptr, &dst);
        return;
    }
    // Where the software renderer would put the whole picture's top-left pixel (each number cut
    // to a whole pixel, as it does): the part goes 1:1 where the same pixels would be.
    const SDL_FRect at = snapped_to_size(part.picture_width, part.picture_height, whole);
    const SDL_FRect dst{static_cast<float>(static_cast<int>(at.x) + shown.x),
                        static_cast<float>(static_cast<int>(at.y) + shown.y),
                        static_cast<float>(shown.w), static_cast<float>(shown.h)};
    if (!copy_steady(part.texture, dst, alpha)) SDL_RenderCopyF(renderer_, part.texture, nullptr, &dst);
}

// Blending is turned off only when neither the tint nor the texture lets anything show through,
// because then a plain overwrite gives the same picture with less work.
void SceneRenderer::set_blending(SDL_Texture* texture, Uint8 alpha) {
    const bool plain = alpha == 255 && sprites_.opaque(texture);
    SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SceneRenderer::draw_image(const UiImage& image, const ScreenMapping& map) {
    const ScreenBox box = screen_box(image.object().world_matrix(), image.size, map);
    if (box.width <= 0 || box.height <= 0) return;
    // No sprite name means a plain rectangle in the image's colour.
    SDL_Texture* texture =
        image.sprite.empty() ? white_.get() : sprites_.get(image.sprite, box.width, box.height);
    copy(texture, box, image.color);
}

std::optional<TextRenderer::Request> SceneRenderer::text_request(const Text& text,
                                                                 const ScreenMapping& map) const {
    if (text.text.empty() || text.font_size <= 0) return std::nullopt;
    // Pixels per object unit: the font is opened at the size the line is drawn at.
    const ScreenBox unit = screen_box(text.object().world_matrix(), {1, 1}, map);
    if (unit.height <= 0 || unit.width <= 0) return std::nullopt;
    const float wrap_px = text.wrap_width > 0 ? text.wrap_width * unit.width : 0;
    return TextRenderer::Request{&text.text, text.font_size * unit.height, wrap_px,
                                 parse_align(text.align)};
}

TextTexture SceneRenderer::text_texture(const Text& text, const ScreenMapping& map) {
    const std::optional<TextRenderer::Request> r = text_request(text, map);
    return r ? text_.get(*r->text, r->line_px, r->wrap_px, r->align) : TextTexture{};
}

void SceneRenderer::draw_text(const Text& text, const ScreenMapping& map) {
    const TextTexture t = text_texture(text, map);
    if (!t.texture) return;
    const Affine world = text.object().world_matrix();
    const ScreenBox unit = screen_box(world, {1, 1}, map);
    const TextAlign align = parse_align(text.align);

    // The block sits on the object by its alignment: its left edge, middle or right edge
    // there, vertically centred. Wrapped lines align the same way inside the block.
    const float tw = t.width / unit.width, th = t.height / unit.height;
    // A left-aligned block 4 units wide gets its centre at 2, which puts its left edge on the
    // object; right-aligned, the centre is at -2.
    const float cx = align == TextAlign::Left ? tw / 2 : (align == TextAlign::Right ? -tw / 2 : 0);
    // The texture's pixels were divided by pixels per unit to get tw and th, and screen_box()
    // multiplies them back. A 200 pixel texture at 50 per unit is 4 units and is drawn 200 pixels
    // wide, so the glyphs are not rescaled.
    copy(t.texture, screen_box(world, {tw, th}, map, {cx, 0}), text.color);
}

}  // namespace rt::sdl
