#pragma once
// Turned and mirrored pictures on the software renderer, drawn by our own code.
//
// SDL's software renderer turns a picture in passes through scratch surfaces it makes and frees
// on every draw (about a dozen heap allocations, and 1.5 ms for the menu's swaying title). Here
// a picture is composed once at its drawn size with its tint (`UprightPixels`), turned by
// `turn_pixels` into a texture that is kept, and copied 1:1.
//
// Turned copies are kept per angle step, so a picture that sways back and forth (the menu's
// title, a wobbling toy) turns each step once and is then only copied. The steps are fine enough
// that no pixel moves more than an eighth of a pixel from where the exact angle puts it (the
// centre likewise), and quarter turns stay exact. The copies kept are bounded (`kBudgetBytes`):
// past it, a picture keeps the steps it has and turns the others into one spare copy. Memory is
// reused by the next look, so a turned picture allocates nothing once its copies are made.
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
    // The turned copies kept, all pictures together.
    static constexpr std::size_t kBudgetBytes = 32u << 20;
    // The most a corner of a picture is moved by drawing it at its angle step.
    static constexpr double kStepPixels = 0.25;
    // Centres are placed to this fraction of a pixel.
    static constexpr int kPlaces = 8;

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
    // Pictures drawn in the last frame, and the bytes of turned copies kept.
    std::size_t size() const { return live_; }
    std::size_t kept_bytes() const { return bytes_; }

private:
    // Everything that decides the upright picture's pixels.
    struct Look {
        SDL_Texture* source = nullptr;
        int width = 0, height = 0;
        SDL_Color tint{255, 255, 255, 255};
        bool operator==(const Look& o) const;
    };
    // A turn as it is drawn: its angle step, the centre's place within its pixel, the mirror.
    struct Key {
        long step = 0;
        int place_x = 0, place_y = 0;
        bool flip = false;
        bool operator==(const Key& o) const = default;
    };
    struct Copy {
        TexturePtr texture;  // streaming, at least the size of `area`
        int texture_w = 0, texture_h = 0;
        Key key;
        bool holds = false;  // whether `key` is what the texture shows
        bool spare = false;  // turned anew for each angle that finds no copy past the budget
        PixelRect area;      // relative to the whole pixel of the centre
        std::uint64_t last_used = 0;
    };
    struct Entry {
        Look look;
        UprightPixels upright;
        double step_degrees = 1;
        std::vector<Copy> copies;
        std::uint64_t last_used = 0;
        bool live = false;
    };

    // The entry of a look drawn in the frame before or this one, or a new one composed (null
    // when SDL fails).
    Entry* entry_for(const Look& look);
    // A free entry, its memory kept from an earlier look where there is one.
    Entry& take();
    // The upright picture at the look's size and tint, read back into the entry.
    bool compose(Entry& e);
    bool ensure_scratch(int width, int height);
    // The copy holding `key`, or one to turn it into: memory an earlier look left, a new copy
    // within the budget, else the spare.
    Copy* copy_for(Entry& e, const Key& key);
    bool turn_into(Entry& e, Copy& c, const Key& key);
    bool ensure_texture(Copy& c, int width, int height);
    void drop(Copy& c);

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    std::size_t bytes_ = 0;
    // The render target pictures are composed in, kept and grown as needed.
    TexturePtr scratch_;
    int scratch_w_ = 0, scratch_h_ = 0;
    std::uint64_t frame_ = 1;
    int composed_ = 0;
    int turned_ = 0;
};

}  // namespace rt::sdl
