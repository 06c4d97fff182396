#pragma once
// Turned and mirrored pictures on the software renderer, drawn by our own code.
//
// SDL's software renderer turns a picture in three passes through scratch surfaces it makes and
// frees every time (about a dozen heap allocations and a millisecond for the menu's swaying
// title). Here a picture is composed once at its drawn size with its tint (`UprightPixels`),
// then turned by `turn_pixels` into a texture that is kept, and copied 1:1. A picture that
// keeps its angle (a tilted shelf item) is only copied; one that sways turns the pixels it
// already has. Everything is kept while the frames draw it and reused afterwards, so drawing a
// turned picture allocates nothing once its memory is there.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "runtime/platform/sdl/sdl_handles.h"
#include "runtime/platform/sdl/turned_copy.h"

namespace rt::sdl {

class TurnedDraws {
public:
    // Larger pictures go SDL's way: their memory would cost more than their turning.
    static constexpr long kMaxPixels = 2048L * 2048L;

    explicit TurnedDraws(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Draws `texture` (its tint and alpha already set) into `dst` turned `degrees` clockwise
    // about the rectangle's centre, mirrored first when `flip_x`, as SDL_RenderCopyExF would.
    // False when it cannot (too large, or SDL fails): then draw it SDL's way.
    bool draw(SDL_Texture* texture, const SDL_FRect& dst, double degrees, bool flip_x);

    // Lets go of what this frame did not draw; called once a frame after drawing.
    void end_frame();

    // How many times a picture has been composed upright, and turned, since the start.
    int composed() const { return composed_; }
    int turned() const { return turned_; }
    std::size_t size() const { return live_; }

private:
    // Everything that decides the upright picture's pixels.
    struct Look {
        SDL_Texture* source = nullptr;
        int width = 0, height = 0;
        SDL_Color tint{255, 255, 255, 255};
        bool operator==(const Look& o) const;
    };
    struct Entry {
        Look look;
        UprightPixels upright;
        TexturePtr turned;  // streaming, at least the size of `area`
        int turned_w = 0, turned_h = 0;
        Turn turn;          // what `turned` holds
        PixelRect area;     // where on the target it goes
        bool has_turn = false;
        std::uint64_t last_used = 0;
        bool live = false;
    };

    // The entry that draws the look at this turn: one that holds it turned so already, or one
    // of the look free to turn again, or a new one composed. Null when SDL fails.
    Entry* find(const Look& look, const Turn& turn);
    // A free entry, its memory kept from an earlier look where there is one.
    Entry& take();
    // The upright picture at the look's size and tint, read back into the entry.
    bool compose(SDL_Texture* texture, Entry& e);
    bool ensure_scratch(int width, int height);
    bool ensure_turned(Entry& e, int width, int height);
    bool turn_into(Entry& e, const Turn& turn);

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    // The render target pictures are composed in, kept and grown as needed.
    TexturePtr scratch_;
    int scratch_w_ = 0, scratch_h_ = 0;
    std::uint64_t frame_ = 1;
    int composed_ = 0;
    int turned_ = 0;
};

}  // namespace rt::sdl
