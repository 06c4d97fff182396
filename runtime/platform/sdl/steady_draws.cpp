#include "runtime/platform/sdl/steady_draws.h"

#include <algorithm>

#include "runtime/platform/sdl/opaque_core.h"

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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    return texture.release();
}

SDL_Texture* SteadyDraws::finish_composing(const DrawLook& look, SDL_Texture* target) {
    TexturePtr texture(target);
    const SDL_Rect core = find_opaque_core(look.width, look.height);
    SDL_SetRenderTarget(renderer_, previous_target_);
    SDL_RenderSetClipRect(renderer_, previous_clipped_ ? &previous_clip_ : nullptr);
    SDL_SetRenderDrawColor(renderer_, previous_colour_[0], previous_colour_[1],
                           previous_colour_[2], previous_colour_[3]);
    ++composed_;
    entries_.push_back({look, std::move(texture), frame_, core});
    handed_ = &entries_.back();
    return entries_.back().texture.get();
}

SDL_Rect SteadyDraws::find_opaque_core(int width, int height) {
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(),
                             width * 4) != 0)
        return {};  // blending is right either way, only slower
    return opaque_core(pixels_, width, height);
}

void SteadyDraws::copy(SDL_Texture* composed, const SDL_Rect& at) const {
    const Entry* e = handed_ && handed_->texture.get() == composed ? handed_ : nullptr;
    for (const Entry& other : entries_)
        if (!e && other.texture.get() == composed) e = &other;
    copy_around_core(renderer_, composed, at, e ? e->core : SDL_Rect{});
}

void SteadyDraws::end_frame() {
    std::erase_if(entries_, [this](const Entry& e) { return e.last_used != frame_; });
    handed_ = nullptr;
    seen_before_.swap(seen_now_);
    seen_now_.clear();
    ++frame_;
}

}  // namespace rt::sdl
