/*
 * Caching and render-target work behind SteadyDraws::get. A look that misses is noted in
 * seen_now_, which end_frame turns into seen_before_; a miss in the next frame then runs the
 * caller's drawing between begin_composing and finish_composing. Those two share the previous_
 * fields, so composing cannot nest.
 */
#include "runtime/platform/sdl/steady_draws.h"

#include <algorithm>

namespace rt::sdl {

SteadyDraws::Entry* SteadyDraws::find(const DrawLook& look) {
    for (Entry& e : entries_)
        if (e.look == look) return &e;
    return nullptr;
}

bool SteadyDraws::seen_before(const DrawLook& look) const {
    return std::find(seen_before_.begin(), seen_before_.end(), look) != seen_before_.end();
}

SDL_Texture* SteadyDraws::begin_composing(const DrawLook& look) {
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, look.width, look.height));
    if (!texture) return nullptr;
    previous_target_ = SDL_GetRenderTarget(renderer_);
    previous_clipped_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &previous_clip_);
    SDL_GetRenderDrawColor(renderer_, &previous_colour_[0], &previous_colour_[1],
                           &previous_colour_[2], &previous_colour_[3]);
    if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) return nullptr;
    // SDL_RenderClear fills with the draw colour, so pixels compose() leaves alone stay
    // transparent.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Ownership travels through get() as a raw pointer until finish_composing wraps it again.
    return texture.release();
}

SDL_Texture* SteadyDraws::finish_composing(const DrawLook& look, SDL_Texture* target) {
    TexturePtr texture(target);
    // Must come before the target is put back, because the read takes pixels from the current
    // target.
    const bool opaque = every_pixel_opaque(look.width, look.height);
    SDL_SetRenderTarget(renderer_, previous_target_);
    SDL_RenderSetClipRect(renderer_, previous_clipped_ ? &previous_clip_ : nullptr);
    SDL_SetRenderDrawColor(renderer_, previous_colour_[0], previous_colour_[1],
                           previous_colour_[2], previous_colour_[3]);
    SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++composed_;
    entries_.push_back({look, std::move(texture), frame_});
    return entries_.back().texture.get();
}

bool SteadyDraws::every_pixel_opaque(int width, int height) {
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(),
                             width * 4) != 0)
        return false;  // blending is right either way, only slower
    // Alpha is the top byte: 0x80FFFFFF gives 0x80, so one such pixel makes the copy blend.
    return std::all_of(pixels_.begin(), pixels_.end(),
                       [](Uint32 p) { return (p >> 24) == 0xFF; });
}

void SteadyDraws::end_frame() {
    // Runs before frame_ advances: a copy last used in frame 7 survives frame 7's call and goes at
    // frame 8's.
    std::erase_if(entries_, [this](const Entry& e) { return e.last_used != frame_; });
    seen_before_.swap(seen_now_);
    seen_now_.clear();
    ++frame_;
}

}  // namespace rt::sdl
