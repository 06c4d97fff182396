#pragma once
// The lossless codecs a cached picture's pixels may be kept in. Raw pixels are always readable;
// the compressed ones only where the build has their libraries (the browser build keeps no disk
// cache, so it has none and reads such a file as missing).
#include <cstddef>
#include <cstdint>

namespace rt::sdl {

enum class PixelCodec : std::uint32_t { raw = 0, lz4 = 1, zstd = 2 };

bool codec_built_in(PixelCodec codec);
// The most bytes `raw_size` bytes can become: what a kept file's packed size is held to before
// anything is allocated for it. 0 for a codec that is not built in.
std::size_t packed_bound(PixelCodec codec, std::size_t raw_size);
// Packs `size` bytes into `out` (at least packed_bound bytes); how many it wrote, 0 when it
// cannot.
std::size_t pack(PixelCodec codec, const std::uint8_t* raw, std::size_t size, std::uint8_t* out,
                 std::size_t capacity);
// Unpacks into exactly `raw_size` bytes at `out`; false for packed bytes that are damaged or
// unpack to any other size (nothing past `out + raw_size` is written).
bool unpack(PixelCodec codec, const std::uint8_t* packed, std::size_t size, std::uint8_t* out,
            std::size_t raw_size);

}  // namespace rt::sdl
