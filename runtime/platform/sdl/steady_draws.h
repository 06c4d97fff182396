#pragma once
// Pictures that look the same frame after frame, composed once for the software renderer.
//
// The software renderer copies a picture at its own pixel size, untinted, four to six times
// faster than it stretches or tints one, and almost every picture we draw is stretched (sprites
// are rasterised at sizes about 12% apart) and many are tinted or faded. So a picture drawn the
// same way on two frames running (the same texture, pixel size, tint and shape) is drawn once
// into a texture of exactly its size with the tint applied; from then on the frame copies that
// texture 1:1, blending only around its opaque middle (opaque_core.h). Where the picture sits does
// not matter, so a picture sliding across the room keeps its copy. A composed copy is dropped
// after the first frame that does not draw it, so what is kept is what is on the screen.
//
// A picture whose size changes every frame in a loop (a button's pulse) goes through the same
// sizes again on every loop. Once a size shows up a second time while the picture keeps
// changing size, it is composed and kept, each size its own copy (width x height in whole
// pixels), within `kResizedBudgetBytes` for all pictures together: past it the sizes that have no
// copy are drawn directly. So after a loop or two the pulse is only copied, and a one-off resize
// (a picture growing in) composes nothing. A pulse can cross the sizes the sprite cache
// rasterises at, so that part of each loop draws another texture: these copies stay for
// `kResizedKeepFrames` after their texture was last drawn, unless a cache freed a texture since
// (`textures_freed()`), whose address a new texture could take.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "runtime/platform/sdl/opaque_core.h"
#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// Everything that decides a drawn picture's pixels, apart from where it is.
struct DrawLook {
    SDL_Texture* source = nullptr;
    int width = 0, height = 0;  // pixels on the screen
    SDL_Color tint{255, 255, 255, 255};
    // Whatever else the composing draw depends on (the pieces of a tiled picture); 0 for a
    // whole texture stretched to the size.
    std::uint64_t shape = 0;

    bool operator==(const DrawLook& o) const {
        return source == o.source && width == o.width && height == o.height &&
               tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
               tint.a == o.tint.a && shape == o.shape;
    }
};

class SteadyDraws {
public:
    // Larger pictures are always drawn directly: a copy of them would cost more memory than a
    // frame's stretching costs time.
    static constexpr long kMaxPixels = 4096L * 2304L;
    // The copies kept for the sizes of pictures that change size, all of them together.
    static constexpr std::size_t kResizedBudgetBytes = 16u << 20;
    // The sizes remembered for pictures that change size, waiting for a second sighting.
    static constexpr std::size_t kMaxSizesSeen = 1024;
    // How long the copies and sizes of a picture that changes size outlive its last drawing.
    static constexpr std::uint64_t kResizedKeepFrames = 120;
    // The textures of dropped copies, kept for the next look of the same size to settle (a
    // picture that fades in and rests, a toy put down again): at most these bytes all together,
    // for at most this many frames each.
    static constexpr std::size_t kSpareBudgetBytes = 16u << 20;
    static constexpr std::uint64_t kSpareKeepFrames = 600;

    explicit SteadyDraws(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The composed copy of `look` if the frame before drew it too, made now when need be by
    // `compose()`, which draws the picture with its tint into the current render target with
    // its top-left corner at (0, 0), replacing what is there. Null when the look is new this
    // frame or too large: draw it directly.
    template <class Compose>
    SDL_Texture* get(const DrawLook& look, Compose&& compose) {
        if (Entry* e = find(look)) {
            e->last_used = frame_;
            handed_ = e;
            return e->texture.get();
        }
        if (static_cast<long>(look.width) * look.height > kMaxPixels) return nullptr;
        const bool again = seen_before(look);
        if (!again) seen_now_.push_back(look);
        const bool resized = resizing(look) && resized_size_seen(look);
        if (!again && !resized) return nullptr;
        SDL_Texture* target = begin_composing(look);
        if (!target) return nullptr;
        compose();
        return finish_composing(look, target, resized);
    }

    // Whether a composed copy of `look` is kept now, and whether the frame before drew `look`
    // (so that get() would compose it now); neither changes anything.
    bool holds(const DrawLook& look) const;
    bool seen_before(const DrawLook& look) const;
    // Counts `look` as drawn this frame without asking for its copy, so that a get() on the
    // next frame composes it.
    void note(const DrawLook& look) { seen_now_.push_back(look); }

    // Copies a composed copy that get() gave 1:1 to `at`, blending only where it must.
    void copy(SDL_Texture* composed, const SDL_Rect& at) const;

    // Drops the copies this frame did not draw; called once a frame after drawing.
    void end_frame();
    // Says that a texture may have been destroyed this frame: the copies kept for pictures not
    // drawn this frame go at its end, as a new texture could reuse the address they are known by.
    void textures_freed() { textures_freed_ = true; }

    std::size_t size() const { return entries_.size(); }
    // How many copies have been composed since the start.
    int composed() const { return composed_; }
    // The bytes of the copies kept for pictures that change size.
    std::size_t resized_bytes() const { return resized_bytes_; }
    // How many textures have been made for copies since the start, and how many spare ones
    // are kept now.
    int textures_made() const { return textures_made_; }
    std::size_t spares() const { return spares_.size(); }

private:
    struct Entry {
        DrawLook look;
        TexturePtr texture;
        std::uint64_t last_used = 0;
        CoreSplit split;  // its opaque middle and the rims around it
        bool resized = false;  // one size of a picture that changes size
        std::uint64_t picture_drawn = 0;  // the last frame its picture was drawn at any size
    };
    struct Spare {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t dropped = 0;
    };
    struct SizeSeen {
        DrawLook look;
        std::uint64_t picture_drawn = 0;
    };

    Entry* find(const DrawLook& look);
    const Entry* find(const DrawLook& look) const;
    // Whether the same picture was drawn at another size in the frame before (or this one).
    bool resizing(const DrawLook& look) const;
    // Whether a resizing picture has shown at this size before; remembers it if not, and
    // says no past the budget.
    bool resized_size_seen(const DrawLook& look);
    // Whether the picture of a resized copy was drawn this frame, at any of its sizes.
    bool drawn_this_frame(const DrawLook& look) const;
    // Points the renderer at a new cleared texture of the look's size; null if SDL cannot.
    SDL_Texture* begin_composing(const DrawLook& look);
    // Points the renderer back where it was and keeps the copy with its opaque middle.
    SDL_Texture* finish_composing(const DrawLook& look, SDL_Texture* target, bool resized);
    CoreSplit split_opaque_core(SDL_Texture* texture, int width, int height);
    // A texture to compose into: a spare of exactly the size, or a new one.
    TexturePtr take_texture(int width, int height);
    // Keeps a dropped copy's texture as a spare, within the budget, the oldest going first.
    void keep_spare(TexturePtr texture, int width, int height);

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    const Entry* handed_ = nullptr;  // the last one get() gave, which copy() is mostly asked for
    std::vector<DrawLook> seen_now_, seen_before_;
    std::vector<SizeSeen> sizes_seen_;  // of pictures that change size, not composed yet
    std::vector<Spare> spares_;  // oldest first
    std::size_t spare_bytes_ = 0;
    int textures_made_ = 0;
    bool textures_freed_ = false;
    std::size_t resized_bytes_ = 0;
    std::vector<Uint32> pixels_;  // read back from a copy, kept between copies
    // The renderer's state while composing, put back afterwards.
    SDL_Texture* previous_target_ = nullptr;
    SDL_Rect previous_clip_{};
    bool previous_clipped_ = false;
    Uint8 previous_colour_[4] = {};
    std::uint64_t frame_ = 1;
    int composed_ = 0;
};

}  // namespace rt::sdl
