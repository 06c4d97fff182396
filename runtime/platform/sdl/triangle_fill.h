#pragma once
// Textured, tinted triangles blended into 32-bit pixels by our own code, for the software
// renderer: SDL's own triangle path there makes a few dozen heap allocations a draw, ours none.
//
// Coverage follows pixel centres with a top-left rule on edges held to 1/256 pixel, so two
// triangles that share an edge (the halves of a quad, neighbouring tiles) share it exactly: no
// pixel is left out between them and none is blended twice. The picture is sampled at the
// nearest texel, its colour multiplied by the vertices' colour (interpolated across the
// triangle), and blended by alpha: out = src * a + dst * (1 - a).
#include <SDL.h>

#include <cstdint>

namespace rt::sdl {

// Where the four 8-bit channels sit in a 32-bit pixel; a negative alpha shift is no alpha.
struct PixelLayout {
    int r_shift = 16, g_shift = 8, b_shift = 0, a_shift = 24;
};

// False unless `format` keeps 8 bits for each channel in 32-bit pixels.
bool layout_of(const SDL_PixelFormat& format, PixelLayout& out);
bool layout_of(Uint32 format, PixelLayout& out);

// Rows of 32-bit pixels; `pitch` in bytes.
struct PixelGrid {
    void* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    PixelLayout layout;

    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

// Draws the triangles that `indices` (in threes) pick out of `vertices` into `target`, only on
// the pixels inside `clip` (and the target). `texture` null fills with the vertices' colour.
// Texture coordinates run 0..1 across the picture; outside it the edge texels repeat. A
// triangle with an index outside the vertices is left out.
void fill_triangles(const PixelGrid& target, const SDL_Rect& clip, const PixelGrid* texture,
                    const SDL_Vertex* vertices, int vertex_count, const int* indices,
                    int index_count);

}  // namespace rt::sdl
