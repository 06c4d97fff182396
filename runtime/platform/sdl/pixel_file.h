#pragma once
// A picture's pixels as the disk cache keeps them: width, height and pixel format, then the
// rows. Used for rasterised sprites and rendered texts.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/content/file_cache.h"
#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// The bytes of a 32-bit surface.
std::vector<std::uint8_t> pixel_file_bytes(const SDL_Surface& surface);

// The picture kept in the cache under that name and key, read straight into a new surface;
// null when there is none, or it is not a whole picture of 32-bit pixels with sides of at most
// `max_side` and at most `max_pixels` in all (nothing is allocated for one that is not).
SurfacePtr read_pixel_file(const FileCache& cache, const std::string& name, std::uint64_t key,
                           int max_side, std::size_t max_pixels);

}  // namespace rt::sdl
