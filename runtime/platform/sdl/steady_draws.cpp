/*
 * Decides whether a look has a copy composed at its exact size or is worth one, and looks after
 * those copies. get() drives it: begin_composing() redirects the renderer, the caller draws, and
 * finish_composing() puts the renderer back and stores the result in entries_. end_frame() must
 * close each frame, since it turns this frame's looks into the previous frame's, moves dropped
 * textures to spares_ and advances frame_, which the age tests count in. take_texture() looks in
 * spares_ before it makes a texture.
 */
#include "runtime/platform/sdl/steady_draws.h"

#include <algorithm>

#include "runtime/platform/sdl/opaque_core.h"

namespace rt::sdl {

SteadyDraws::Entry* SteadyDraws::find(const DrawLook& look) {
    for (Entry& e : entries_)
        if (e.look == look) return &e;
    return nullptr;
}

const SteadyDraws::Entry* SteadyDraws::find(const DrawLook& look) const {
    for (const Entry& e : entries_)
        if (e.look == look) return &e;
    return nullptr;
}

bool SteadyDraws::holds(const DrawLook& look) const { return find(look) != nullptr; }

bool SteadyDraws::seen_before(const DrawLook& look) const {
    return std::find(seen_before_.begin(), seen_before_.end(), look) != seen_before_.end();
}

namespace {

bool same_picture(const DrawLook& a, const DrawLook& b) {
    // Gives a copy of b the size of a, so only source, tint and shape are left to differ: 100x50
    // and 104x52 of one texture with one tint count as the same picture.
    DrawLook sized = b;
    sized.width = a.width;
    sized.height = a.height;
    return a == sized;
}

std::size_t bytes_of(const DrawLook& look) {
    return static_cast<std::size_t>(look.width) * static_cast<std::size_t>(look.height) * 4;
}

template <class Sized>
std::size_t bytes_of_spare(const Sized& s) {
    return static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
}

}  // namespace

bool SteadyDraws::resizing(const DrawLook& look) const {
    // get() does not list a look in seen_now_ when it already has a copy, so seen_before_ alone
    // would miss those sizes and entries_ is searched too.
    auto other_size = [&look](const DrawLook& o) { return same_picture(look, o) && !(o == look); };
    for (const DrawLook& o : seen_before_)
        if (other_size(o)) return true;
    // A picture with copies kept for its sizes is still resizing when it rests a frame at one
    // (where its size turns back): that size is kept too, or every loop would compose it anew.
    for (const Entry& e : entries_)
        if ((e.last_used + 1 >= frame_ || e.resized) && other_size(e.look)) return true;
    return false;
}

bool SteadyDraws::resized_size_seen(const DrawLook& look) {
    if (resized_bytes_ + bytes_of(look) > kResizedBudgetBytes) return false;
    const auto it = std::find_if(sizes_seen_.begin(), sizes_seen_.end(),
                                 [&look](const SizeSeen& s) { return s.look == look; });
    if (it != sizes_seen_.end()) {
        // The look leaves the list because get() composes it next; if that fails, it needs two
        // fresh sightings.
        sizes_seen_.erase(it);
        return true;
    }
    if (sizes_seen_.size() < kMaxSizesSeen) sizes_seen_.push_back({look, frame_});
    return false;
}

bool SteadyDraws::drawn_this_frame(const DrawLook& look) const {
    for (const Entry& e : entries_)
        if (e.last_used == frame_ && same_picture(look, e.look)) return true;
    // Looks drawn without a copy are found only here, so this has to run before end_frame() swaps
    // the list away.
    for (const DrawLook& o : seen_now_)
        if (same_picture(look, o)) return true;
    return false;
}

TexturePtr SteadyDraws::take_texture(int width, int height) {
    const auto it = std::find_if(spares_.begin(), spares_.end(), [=](const Spare& s) {
        return s.width == width && s.height == height;
    });
    if (it == spares_.end()) {
        ++textures_made_;
        return TexturePtr(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height));
    }
    // The texture is moved out before the erase, which would otherwise destroy it along with its
    // record.
    TexturePtr texture = std::move(it->texture);
    spare_bytes_ -= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    spares_.erase(it);
    // As a new texture comes: composing clears its pixels, and copying it sets its blending.
    SDL_SetTextureColorMod(texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.get(), 255);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    return texture;
}

void SteadyDraws::keep_spare(TexturePtr texture, int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!texture || bytes > kSpareBudgetBytes) return;
    // This ends because a texture above the whole budget was turned away: with no spares left,
    // spare_bytes_ is 0 and the new one fits. With 15 MiB held and 2 MiB coming, the oldest go
    // until at most 14 MiB remain.
    while (spare_bytes_ + bytes > kSpareBudgetBytes) {
        spare_bytes_ -= bytes_of_spare(spares_.front());
        spares_.erase(spares_.begin());
    }
    spares_.push_back({std::move(texture), width, height, frame_});
    spare_bytes_ += bytes;
}

SDL_Texture* SteadyDraws::begin_composing(const DrawLook& look) {
    TexturePtr texture = take_texture(look.width, look.height);
    if (!texture) return nullptr;
    // Target, clip and draw colour are read before anything changes them, as finish_composing()
    // restores from these fields. There is one set of them, so composing cannot be nested.
    previous_target_ = SDL_GetRenderTarget(renderer_);
    previous_clipped_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &previous_clip_);
    SDL_GetRenderDrawColor(renderer_, &previous_colour_[0], &previous_colour_[1],
                           &previous_colour_[2], &previous_colour_[3]);
    if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) return nullptr;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Ownership passes through get() as a bare pointer until finish_composing() takes it back.
    return texture.release();
}

SDL_Texture* SteadyDraws::finish_composing(const DrawLook& look, SDL_Texture* target,
                                           bool resized) {
    TexturePtr texture(target);
    // Runs while the copy is still the render target, because SDL_RenderReadPixels reads from the
    // current one.
    CoreSplit split = split_opaque_core(target, look.width, look.height);
    SDL_SetRenderTarget(renderer_, previous_target_);
    SDL_RenderSetClipRect(renderer_, previous_clipped_ ? &previous_clip_ : nullptr);
    SDL_SetRenderDrawColor(renderer_, previous_colour_[0], previous_colour_[1],
                           previous_colour_[2], previous_colour_[3]);
    ++composed_;
    entries_.push_back({look, std::move(texture), frame_, std::move(split), resized, frame_});
    if (resized) resized_bytes_ += bytes_of(look);
    // Taken after the push, which may move the entries to new storage and leave an older pointer
    // dangling.
    handed_ = &entries_.back();
    return entries_.back().texture.get();
}

CoreSplit SteadyDraws::split_opaque_core(SDL_Texture* texture, int width, int height) {
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Rect core{};  // blending is right either way, only slower
    // If the read fails, core stays empty and the split is made without an opaque middle.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(),
                             width * 4) == 0)
        core = opaque_core(pixels_, width, height);
    return split_around_core(renderer_, texture, pixels_, width, height, core);
}

void SteadyDraws::copy(SDL_Texture* composed, const SDL_Rect& at) const {
    // Tries the last copy handed out, then searches the rest; a texture that belongs to no entry
    // gets a plain SDL_RenderCopy.
    const Entry* e = handed_ && handed_->texture.get() == composed ? handed_ : nullptr;
    for (const Entry& other : entries_)
        if (!e && other.texture.get() == composed) e = &other;
    if (e)
        copy_around_core(renderer_, composed, at, e->split);
    else
        SDL_RenderCopy(renderer_, composed, nullptr, &at);
}

void SteadyDraws::end_frame() {
    // A resized copy stays a while after its picture was last drawn at any size; the rest
    // only while drawn.
    const std::uint64_t keep = textures_freed_ ? 0 : kResizedKeepFrames;
    textures_freed_ = false;
    // Stamps are all set before the next loop moves entries about, because drawn_this_frame()
    // searches the same vector.
    for (Entry& e : entries_)
        if (e.resized && drawn_this_frame(e.look)) e.picture_drawn = frame_;
    for (SizeSeen& s : sizes_seen_)
        if (drawn_this_frame(s.look)) s.picture_drawn = frame_;
    std::size_t kept = 0;
    for (Entry& e : entries_) {
        // With keep at 120, a resized copy whose picture was last drawn on frame 10 survives the
        // end of frame 130 and goes at the end of 131. With keep at 0 it must have been drawn this
        // frame.
        if (e.last_used == frame_ || (e.resized && e.picture_drawn + keep >= frame_)) {
            // Packs survivors to the front in order: if B goes from A, B, C, then C moves to slot
            // 1 and the erase below starts at slot 2. An entry already in place is not moved onto
            // itself.
            if (&entries_[kept] != &e) entries_[kept] = std::move(e);
            ++kept;
            continue;
        }
        if (e.resized) resized_bytes_ -= bytes_of(e.look);
        keep_spare(std::move(e.texture), e.look.width, e.look.height);
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    std::erase_if(spares_, [this](const Spare& s) {
        // A spare dropped on frame 10 lasts through frame 610. The byte count is lowered in the
        // same pass that removes it, so the two stay in step.
        if (s.dropped + kSpareKeepFrames >= frame_) return false;
        spare_bytes_ -= bytes_of_spare(s);
        return true;
    });
    std::erase_if(sizes_seen_, [this, keep](const SizeSeen& s) { return s.picture_drawn + keep < frame_; });
    // Entries may have moved or gone, so the pointer cannot outlive the frame.
    handed_ = nullptr;
    seen_before_.swap(seen_now_);
    seen_now_.clear();
    ++frame_;
}

}  // namespace rt::sdl
