#pragma once
// The pieces of an upright tiled picture, and where a piece finds its pixels in one repeat
// composed at its drawn size.
//
// A tiled picture whose tiling offset moves (the menu's drifting clouds) is cut into new pieces
// every frame. Copied from the tile's texture each piece is stretched by a pixel or so, and the
// software renderer makes a scratch surface for every stretched copy. Copied from one repeat
// composed at the drawn size, each piece is a plain 1:1 copy: the moving offset costs nothing
// more than a still one.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace rt::sdl {

// One piece of an upright tiled sprite: a part of the tile's texture and the whole pixels it
// covers, so that it meets its neighbours exactly, drawn directly or composed.
struct TileCopy {
    SDL_Rect src;
    SDL_Rect dst;
};

// The size to compose one repeat at along an axis (`across`: x, else y), `length` pixels long
// on the screen, for pieces cut from a texture `texture` pixels long that way. Where every piece
// shows the whole repeat that way at one size (a strip tiled along the other axis), that size,
// so those pieces are the repeat exactly; else the most pixels a repeat can cover, so that no
// piece needs more.
int repeat_pixels(const std::vector<TileCopy>& copies, bool across, int texture, float length);

// Maps `copies`, whose sources lie in a `texture_w` x `texture_h` texture, onto one repeat
// composed at `repeat_w` x `repeat_h`, each source as large as its piece. A piece keeps the edge
// of the repeat it touches (a piece ending at the repeat's end takes its last pixels). False
// when a piece is larger than the repeat: then they are drawn from the texture.
bool map_onto_repeat(const std::vector<TileCopy>& copies, int texture_w, int texture_h,
                     int repeat_w, int repeat_h, std::vector<TileCopy>& out);

// A hash of the pieces' sources and their places relative to `origin`: two frames with the
// same one draw the same pixels.
std::uint64_t shape_of(const std::vector<TileCopy>& copies, SDL_Point origin);

}  // namespace rt::sdl
