#pragma once
// A picture's pixels as the disk cache keeps them: a header (a mark with the format's version,
// width, height, pixel format, codec and packed size), then the rows, raw or packed. Used for
// rasterised sprites and rendered texts.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/content/cache_writer.h"
#include "runtime/content/file_cache.h"
#include "runtime/platform/sdl/pixel_codec.h"
#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// What the game keeps its pictures in, chosen by the figures of bench/cache_codec_bench.cpp
// (docs/performance.md, "The cache format"). TIDY_KEEP_RAW_PIXELS builds the game that keeps
// them raw, to measure the start against.
#ifdef TIDY_KEEP_RAW_PIXELS
inline constexpr PixelCodec kKeptCodec = PixelCodec::raw;
#else
inline constexpr PixelCodec kKeptCodec = PixelCodec::lz4;
#endif

// The file of a 32-bit surface, its rows in `codec` (raw when packing would not make them
// smaller, or the codec is not built in).
std::vector<std::uint8_t> pixel_file_bytes(const SDL_Surface& surface,
                                           PixelCodec codec = PixelCodec::raw);
// A raw pixel file packed with `codec`, as pixel_file_bytes would have made it; the same bytes
// back for one that is not a whole raw pixel file.
std::vector<std::uint8_t> packed_pixel_file(std::vector<std::uint8_t> raw_file, PixelCodec codec);

// Queues the surface for the cache in kKeptCodec: its rows are copied here, and packed on the
// writer's thread, so the frame that made the picture does not wait for the codec.
void write_pixel_file(CacheWriter& writer, std::string name, std::uint64_t key,
                      const SDL_Surface& surface);

// The picture kept in the cache under that name and key, read into a new surface; null when
// there is none, it is of an older format, or it is not a whole picture of 32-bit pixels with
// sides of at most `max_side` and at most `max_pixels` in all (nothing is allocated for one that
// is not). A damaged one is told to the cache's upkeep, naming the file.
SurfacePtr read_pixel_file(const FileCache& cache, const std::string& name, std::uint64_t key,
                           int max_side, std::size_t max_pixels);

}  // namespace rt::sdl
