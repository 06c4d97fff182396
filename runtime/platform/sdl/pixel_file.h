#pragma once
// A picture's pixels as the disk cache keeps them: width, height and pixel format, then the
// rows. Used for rasterised sprites and rendered texts.
#include <cstdint>
#include <vector>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// The bytes of a 32-bit surface.
std::vector<std::uint8_t> pixel_file_bytes(const SDL_Surface& surface);

// The surface those bytes describe; null when they are not a whole picture of 32-bit pixels
// with sides of at most `max_side`.
SurfacePtr surface_from_pixel_file(const std::vector<std::uint8_t>& bytes, int max_side);

}  // namespace rt::sdl
