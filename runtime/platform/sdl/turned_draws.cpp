#include "runtime/platform/sdl/turned_draws.h"

#include <algorithm>
#include <cmath>

namespace rt::sdl {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Copies no frame has drawn for this many frames are let go; until then a sway coming back to
// an angle finds it, and a new look (a fading tool, the next room's pictures) takes over the
// memory of one that went without allocating.
constexpr std::uint64_t kKeepFrames = 120;

// Textures are made a little larger than asked, so a picture whose turned size changes by a
// pixel or two keeps its texture.
int rounded_up(int n) {
    return (n + 31) / 32 * 32;
}

// The angle step of a width x height picture: its corners, the farthest from the centre, move
// at most kStepPixels from one step to the next, and a quarter turn is a whole number of steps.
double step_degrees(int width, int height) {
    const double half_diagonal = 0.5 * std::hypot(width, height);
    const double finest = TurnedDraws::kStepPixels / half_diagonal * 180 / kPi;
    return 90.0 / std::ceil(90.0 / finest);
}

// A coordinate in kPlaces-ths of a pixel, split into its whole pixel and the place within it.
void split(double at, int& whole, int& place) {
    const auto places = static_cast<long>(std::lround(at * TurnedDraws::kPlaces));
    const long w = (places >= 0 ? places : places - TurnedDraws::kPlaces + 1) / TurnedDraws::kPlaces;
    whole = static_cast<int>(w);
    place = static_cast<int>(places - w * TurnedDraws::kPlaces);
}

}  // namespace

bool TurnedDraws::Look::operator==(const Look& o) const {
    return source == o.source && width == o.width && height == o.height && tint.r == o.tint.r &&
           tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a;
}

bool TurnedDraws::draw(SDL_Texture* texture, const SDL_FRect& dst, double degrees, bool flip_x) {
    // The size the software renderer itself fills: each number cut to a whole pixel.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    const double cx = static_cast<double>(dst.x) + static_cast<double>(dst.w) / 2;
    const double cy = static_cast<double>(dst.y) + static_cast<double>(dst.h) / 2;
    constexpr double kFar = 1e7;  // pixels: far beyond any screen, still countable
    if (!texture || w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxPixels ||
        !std::isfinite(degrees) || !(std::abs(cx) < kFar) || !(std::abs(cy) < kFar))
        return false;
    Look look{texture, w, h, {}};
    SDL_GetTextureColorMod(texture, &look.tint.r, &look.tint.g, &look.tint.b);
    SDL_GetTextureAlphaMod(texture, &look.tint.a);
    Entry* e = entry_for(look);
    if (!e) return false;
    e->last_used = frame_;

    Key key{0, 0, 0, flip_x};
    int x = 0, y = 0;
    split(cx, x, key.place_x);
    split(cy, y, key.place_y);
    const auto steps_per_turn = static_cast<long>(std::lround(360 / e->step_degrees));
    key.step = static_cast<long>(std::lround(std::fmod(degrees, 360) / e->step_degrees)) %
               steps_per_turn;
    if (key.step < 0) key.step += steps_per_turn;

    Copy* c = copy_for(*e, key);
    if (!c || (!(c->holds && c->key == key) && !turn_into(*e, *c, key))) return false;
    c->last_used = frame_;
    const SDL_Rect src{0, 0, c->area.w, c->area.h};
    const SDL_Rect to{x + c->area.x, y + c->area.y, c->area.w, c->area.h};
    return SDL_RenderCopy(renderer_, c->texture.get(), &src, &to) == 0;
}

TurnedDraws::Entry* TurnedDraws::entry_for(const Look& look) {
    for (Entry& e : entries_)
        if (e.live && e.look == look) return &e;
    Entry& e = take();
    e.look = look;
    e.step_degrees = step_degrees(look.width, look.height);
    for (Copy& c : e.copies) c.holds = false;
    if (!compose(e)) return nullptr;
    e.live = true;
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
    const int w = rounded_up(std::max(width, scratch_w_));
    const int h = rounded_up(std::max(height, scratch_h_));
    scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     w, h));
    scratch_w_ = scratch_ ? w : 0;
    scratch_h_ = scratch_ ? h : 0;
    return scratch_ != nullptr;
}

bool TurnedDraws::compose(Entry& e) {
    const int w = e.look.width, h = e.look.height;
    if (!ensure_scratch(w, h)) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_SetRenderTarget(renderer_, scratch_.get()) != 0) return false;
    // Drawn without blending it fills every pixel of its rectangle, tint and alpha applied.
    SDL_SetTextureBlendMode(e.look.source, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, w, h};
    std::uint32_t* rows = e.upright.prepare(w, h);
    const bool ok = SDL_RenderCopy(renderer_, e.look.source, nullptr, &whole) == 0 &&
                    SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, rows,
                                         e.upright.stride() * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!ok) return false;
    e.upright.finish();
    ++composed_;
    return true;
}

TurnedDraws::Copy* TurnedDraws::copy_for(Entry& e, const Key& key) {
    Copy* empty = nullptr;  // memory kept from an earlier look, holding nothing
    Copy* spare = nullptr;
    for (Copy& c : e.copies) {
        if (c.holds && c.key == key) return &c;
        if (c.last_used == frame_) continue;
        if (c.spare)
            spare = &c;
        else if (!c.holds && !empty)
            empty = &c;
    }
    if (empty) return empty;
    if (bytes_ < kBudgetBytes) {
        e.copies.emplace_back();
        return &e.copies.back();
    }
    // Past the budget the copies kept stay as they are, and the other angles take turns in
    // the spare, which fits the picture at any angle.
    if (spare) return spare;
    e.copies.emplace_back();
    e.copies.back().spare = true;
    return &e.copies.back();
}

bool TurnedDraws::ensure_texture(Copy& c, int width, int height) {
    if (c.texture && width <= c.texture_w && height <= c.texture_h) return true;
    const int w = rounded_up(std::max(width, c.texture_w));
    const int h = rounded_up(std::max(height, c.texture_h));
    drop(c);
    c.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!c.texture) return false;
    c.texture_w = w;
    c.texture_h = h;
    bytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    SDL_SetTextureBlendMode(c.texture.get(), SDL_BLENDMODE_BLEND);
    return true;
}

void TurnedDraws::drop(Copy& c) {
    if (c.texture) bytes_ -= static_cast<std::size_t>(c.texture_w) * static_cast<std::size_t>(c.texture_h) * 4;
    c.texture.reset();
    c.texture_w = c.texture_h = 0;
    c.holds = false;
}

bool TurnedDraws::turn_into(Entry& e, Copy& c, const Key& key) {
    const Turn turn{static_cast<double>(key.place_x) / kPlaces,
                    static_cast<double>(key.place_y) / kPlaces,
                    static_cast<double>(key.step) * e.step_degrees, key.flip};
    const PixelRect area = turned_bounds(e.look.width, e.look.height, turn);
    c.holds = false;
    // Wide and tall enough for the picture at any angle, with its smoothed edge.
    const int any_angle = static_cast<int>(std::ceil(std::hypot(e.look.width, e.look.height))) + 3;
    const int w = c.spare ? std::max(area.w, any_angle) : area.w;
    const int h = c.spare ? std::max(area.h, any_angle) : area.h;
    if (area.w <= 0 || area.h <= 0 || !ensure_texture(c, w, h)) return false;
    const SDL_Rect rect{0, 0, area.w, area.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.texture.get(), &rect, &pixels, &pitch) != 0) return false;
    turn_pixels(e.upright, turn, area, static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(c.texture.get());
    c.key = key;
    c.area = area;
    c.holds = true;
    ++turned_;
    return true;
}

void TurnedDraws::end_frame() {
    live_ = 0;
    for (Entry& e : entries_) {
        if (e.live && e.last_used != frame_) {
            // Gone from the screen: one texture is kept for the next look to turn into.
            e.live = false;
            auto largest = std::max_element(e.copies.begin(), e.copies.end(),
                                            [](const Copy& a, const Copy& b) {
                                                return a.texture_w * a.texture_h <
                                                       b.texture_w * b.texture_h;
                                            });
            for (auto it = e.copies.begin(); it != e.copies.end(); ++it)
                if (it != largest) drop(*it);
            std::erase_if(e.copies, [](const Copy& c) { return !c.texture; });
            for (Copy& c : e.copies) c.holds = c.spare = false;
        }
        const bool stale = frame_ - e.last_used > kKeepFrames;
        if (e.live) {
            ++live_;
            for (Copy& c : e.copies)
                if (frame_ - c.last_used > kKeepFrames) drop(c);
            std::erase_if(e.copies, [](const Copy& c) { return !c.texture; });
        } else if (stale && (!e.copies.empty() || e.upright.bytes() > 0)) {
            for (Copy& c : e.copies) drop(c);
            e.copies.clear();
            e.upright = UprightPixels{};
        }
    }
    if (live_ == 0 && bytes_ == 0) scratch_.reset(), scratch_w_ = scratch_h_ = 0;
    ++frame_;
}

}  // namespace rt::sdl
