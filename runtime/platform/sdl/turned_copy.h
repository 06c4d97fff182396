#pragma once
// A picture turned about its centre by any angle, smoothed (each target pixel a blend of the
// four picture pixels nearest to where it lands), drawn by our own code into memory the caller
// keeps. The pure pixel maths of the software renderer's turned pictures, apart from SDL so it
// can be tested without a window.
//
// Pixels are 32-bit ARGB (alpha in the top byte), straight alpha as SDL blends them.
#include <cstdint>
#include <vector>

#include "runtime/platform/sdl/sprite_geometry.h"

namespace rt::sdl {

// An upright picture's pixels ready to be turned: multiplied by their alpha, so the smoothing
// along an edge takes no colour from the clear pixels beyond it (which would darken the edge),
// and framed by a border of clear pixels, so a sample anywhere near the edge finds all four of
// its neighbours without a check.
class UprightPixels {
public:
    // Room for a picture of width x height; the picture's rows are then written at `rows()`,
    // `stride()` pixels apart, and `finish()` readies them. Memory is kept between pictures.
    std::uint32_t* prepare(int width, int height);
    // Multiplies the written pixels by their alpha and clears the border.
    void finish();
    // prepare(), a copy of width x height pixels whose rows are `pitch` pixels apart, finish().
    void assign(const std::uint32_t* argb, int pitch, int width, int height);

    std::uint32_t* rows() { return pixels_.data() + stride() + 1; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return width_ + 2; }
    // The picture with its border: (width + 2) x (height + 2).
    const std::uint32_t* framed() const { return pixels_.data(); }
    std::size_t bytes() const { return pixels_.capacity() * sizeof(std::uint32_t); }

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

// How a picture is placed: its centre at (centre_x, centre_y) target pixels (pixel i covers
// [i, i + 1)), turned `degrees` clockwise on the screen, mirrored left to right in its own frame
// first when `flip_x`, as SDL_RenderCopyEx places a picture.
struct Turn {
    double centre_x = 0, centre_y = 0;
    double degrees = 0;
    bool flip_x = false;
};

// The target pixels a width x height picture placed so may touch: every pixel outside is clear.
PixelRect turned_bounds(int width, int height, const Turn& turn);

// Writes every pixel of `area` (target pixels): the turned picture where it lies, clear
// elsewhere. `out` holds the area's top-left pixel; its rows are `pitch` pixels apart.
void turn_pixels(const UprightPixels& picture, const Turn& turn, const PixelRect& area,
                 std::uint32_t* out, int pitch);

}  // namespace rt::sdl
