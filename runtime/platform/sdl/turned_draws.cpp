#include "runtime/platform/sdl/turned_draws.h"

#include <algorithm>
#include <cmath>

namespace rt::sdl {

namespace {

// Memory an entry no frame has drawn for this many frames is let go; until then a new look
// (a fading tool, the next room's pictures) takes it over without allocating.
constexpr std::uint64_t kKeepFrames = 120;

// Textures are made a little larger than asked, so a picture whose turned size wobbles by a
// pixel keeps its texture.
int rounded_up(int n) {
    return (n + 31) / 32 * 32;
}

// Where a turn lands relative to whole pixels: the same fraction draws the same pixels.
struct Placement {
    int x = 0, y = 0;  // the whole pixel of the centre
    Turn within;       // the turn with its centre inside that pixel
};

Placement place(const SDL_FRect& dst, double degrees, bool flip_x) {
    const double cx = static_cast<double>(dst.x) + static_cast<double>(dst.w) / 2;
    const double cy = static_cast<double>(dst.y) + static_cast<double>(dst.h) / 2;
    const double fx = std::floor(cx), fy = std::floor(cy);
    return {static_cast<int>(fx), static_cast<int>(fy), Turn{cx - fx, cy - fy, degrees, flip_x}};
}

bool same_turn(const Turn& a, const Turn& b) {
    return a.centre_x == b.centre_x && a.centre_y == b.centre_y && a.degrees == b.degrees &&
           a.flip_x == b.flip_x;
}

}  // namespace

bool TurnedDraws::Look::operator==(const Look& o) const {
    return source == o.source && width == o.width && height == o.height && tint.r == o.tint.r &&
           tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a;
}

bool TurnedDraws::draw(SDL_Texture* texture, const SDL_FRect& dst, double degrees, bool flip_x) {
    // The size the software renderer itself fills: each number cut to a whole pixel.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (!texture || w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxPixels) return false;
    Look look{texture, w, h, {}};
    SDL_GetTextureColorMod(texture, &look.tint.r, &look.tint.g, &look.tint.b);
    SDL_GetTextureAlphaMod(texture, &look.tint.a);
    const Placement at = place(dst, degrees, flip_x);

    Entry* e = find(look, at.within);
    if (!e) return false;
    if (!(e->has_turn && same_turn(e->turn, at.within)) && !turn_into(*e, at.within)) {
        e->live = false;  // half made: free again
        e->has_turn = false;
        return false;
    }
    e->last_used = frame_;
    const SDL_Rect src{0, 0, e->area.w, e->area.h};
    const SDL_Rect to{at.x + e->area.x, at.y + e->area.y, e->area.w, e->area.h};
    return SDL_RenderCopy(renderer_, e->turned.get(), &src, &to) == 0;
}

TurnedDraws::Entry* TurnedDraws::find(const Look& look, const Turn& turn) {
    Entry* again = nullptr;  // the look, free to turn anew this frame
    Entry* drawn = nullptr;  // the look, drawn already this frame at another turn
    for (Entry& e : entries_) {
        if (!e.live || !(e.look == look)) continue;
        if (e.has_turn && same_turn(e.turn, turn)) return &e;
        (e.last_used == frame_ ? drawn : again) = &e;
    }
    if (again) return again;
    const std::size_t from = drawn ? static_cast<std::size_t>(drawn - entries_.data()) : 0;
    Entry& e = take();  // may move the entries: `drawn` is found again by its place
    e.look = look;
    e.has_turn = false;
    e.live = true;
    e.last_used = frame_;
    if (drawn) {
        e.upright = entries_[from].upright;  // the same picture turned two ways in one frame
        return &e;
    }
    if (!compose(look.source, e)) {
        e.live = false;
        return nullptr;
    }
    return &e;
}

TurnedDraws::Entry& TurnedDraws::take() {
    for (Entry& e : entries_)
        if (!e.live) return e;
    entries_.emplace_back();
    return entries_.back();
}

bool TurnedDraws::ensure_scratch(int width, int height) {
    if (scratch_ && width <= scratch_w_ && height <= scratch_h_) return true;
    const int w = rounded_up(std::max(width, scratch_w_)), h = rounded_up(std::max(height, scratch_h_));
    scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     w, h));
    scratch_w_ = scratch_ ? w : 0;
    scratch_h_ = scratch_ ? h : 0;
    return scratch_ != nullptr;
}

bool TurnedDraws::compose(SDL_Texture* texture, Entry& e) {
    const int w = e.look.width, h = e.look.height;
    if (!ensure_scratch(w, h)) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_SetRenderTarget(renderer_, scratch_.get()) != 0) return false;
    // Drawn without blending it fills every pixel of its rectangle, tint and alpha applied.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, w, h};
    std::uint32_t* rows = e.upright.prepare(w, h);
    const bool ok = SDL_RenderCopy(renderer_, texture, nullptr, &whole) == 0 &&
                    SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, rows,
                                         e.upright.stride() * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!ok) return false;
    e.upright.finish();
    ++composed_;
    return true;
}

bool TurnedDraws::ensure_turned(Entry& e, int width, int height) {
    if (e.turned && width <= e.turned_w && height <= e.turned_h) return true;
    const int w = rounded_up(std::max(width, e.turned_w)), h = rounded_up(std::max(height, e.turned_h));
    e.turned.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h));
    e.turned_w = e.turned ? w : 0;
    e.turned_h = e.turned ? h : 0;
    if (!e.turned) return false;
    SDL_SetTextureBlendMode(e.turned.get(), SDL_BLENDMODE_BLEND);
    return true;
}

bool TurnedDraws::turn_into(Entry& e, const Turn& turn) {
    const PixelRect area = turned_bounds(e.look.width, e.look.height, turn);
    if (area.w <= 0 || area.h <= 0 || !ensure_turned(e, area.w, area.h)) return false;
    const SDL_Rect rect{0, 0, area.w, area.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(e.turned.get(), &rect, &pixels, &pitch) != 0) return false;
    turn_pixels(e.upright, turn, area, static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(e.turned.get());
    e.turn = turn;
    e.area = area;
    e.has_turn = true;
    ++turned_;
    return true;
}

void TurnedDraws::end_frame() {
    live_ = 0;
    bool any_live = false;
    for (Entry& e : entries_) {
        if (e.live && e.last_used != frame_) e.live = false;
        if (e.live) {
            ++live_;
            any_live = true;
        } else if (frame_ - e.last_used > kKeepFrames) {
            e.upright = UprightPixels{};
            e.turned.reset();
            e.turned_w = e.turned_h = 0;
        }
    }
    // A long while without a turned picture: the scratch target goes too.
    if (!any_live && !entries_.empty() &&
        std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.turned; }))
        scratch_.reset(), scratch_w_ = scratch_h_ = 0;
    ++frame_;
}

}  // namespace rt::sdl
