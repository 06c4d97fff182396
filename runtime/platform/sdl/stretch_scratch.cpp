/*
 * Stretches a picture in two passes, first bare into a kept scratch texture, then 1:1 into the
 * current target with its tint and blending. copy() asks through_scratch() whether the detour
 * applies and falls back to SDL_RenderCopy when it does not or when draw() fails. draw() borrows
 * the caller's texture settings and the renderer's target and clip, and puts them back before the
 * second pass.
 */
#include "runtime/platform/sdl/stretch_scratch.h"

#include <algorithm>

namespace rt::sdl {

namespace {

// Grown in steps, so a picture growing across an edge does not make a scratch every frame.
int rounded_up(int n) { return (n + 63) / 64 * 64; }

}  // namespace

bool StretchScratch::through_scratch(SDL_Texture* texture, const SDL_Rect* src,
                                  const SDL_Rect& at) const {
    int tw = 0, th = 0;
    if (!src && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    if (src) tw = src->w, th = src->h;
    if (tw == at.w && th == at.h) return false;
    // The scratch is drawn 1:1 only at one output pixel a unit.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    // Smoothing alone is enough; a nearest-scaled picture goes on to the edge test below.
    if (SDL_GetTextureScaleMode(texture, &scale) == 0 && scale != SDL_ScaleModeNearest) return true;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    // The position is relative to the viewport while the edges are the target's, so the viewport's
    // origin is added. On a target 800 wide, x 780 with width 40 ends at 820 and crosses the edge.
    const int x = at.x + view.x, y = at.y + view.y;
    return x < 0 || y < 0 || x + at.w > w || y + at.h > h;
}

SDL_Texture* StretchScratch::scratch_for(Uint32 format, int width, int height) {
    auto it = std::find_if(scratches_.begin(), scratches_.end(),
                           [format](const Scratch& s) { return s.format == format; });
    if (it == scratches_.end()) it = scratches_.insert(scratches_.end(), Scratch{format, {}, 0, 0});
    if (it->texture && width <= it->width && height <= it->height) return it->texture.get();
    // Neither side shrinks, so alternating wide and tall pictures settle on one scratch: holding
    // 128x64 and asked for 100x70, it becomes 128x128.
    const int w = rounded_up(std::max(width, it->width));
    const int h = rounded_up(std::max(height, it->height));
    it->texture.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
    // A failed creation leaves the size at 0, so the next call tries again instead of trusting the
    // old measurements.
    it->width = it->texture ? w : 0;
    it->height = it->texture ? h : 0;
    ++made_;
    return it->texture.get();
}

void StretchScratch::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at) {
    if (through_scratch(texture, src, at) && draw(texture, src, at)) return;
    SDL_RenderCopy(renderer_, texture, src, &at);
}

bool StretchScratch::draw(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at) {
    if (at.w <= 0 || at.h <= 0 || static_cast<long>(at.w) * at.h > kMaxPixels) return false;
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
    // The picture's own format, as SDL's scratch has: the stretch is then a plain one, the
    // same pixels as SDL picks.
    SDL_Texture* scratch = scratch_for(format, at.w, at.h);
    if (!scratch) return false;

    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);

    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    // The texture's own settings are still untouched here, so this early return has nothing to
    // restore.
    if (SDL_SetRenderTarget(renderer_, scratch) != 0) return false;
    // First the bare stretch, replacing what the scratch held; the tint and blending go on
    // when it is copied in.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The scratch may be larger than the picture, so both passes use just this corner and older
    // pixels beyond it never show.
    const SDL_Rect part{0, 0, at.w, at.h};
    // The result is held rather than returned at once, so that the texture and renderer are
    // restored on failure too.
    const bool stretched = SDL_RenderCopy(renderer_, texture, src, &part) == 0;
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!stretched) return false;

    // Set on every draw, as the scratch still carries the settings of the last picture that used
    // it.
    SDL_SetTextureBlendMode(scratch, blend);
    SDL_SetTextureColorMod(scratch, r, g, b);
    SDL_SetTextureAlphaMod(scratch, a);
    return SDL_RenderCopy(renderer_, scratch, &part, &at) == 0;
}

}  // namespace rt::sdl
