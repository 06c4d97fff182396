/*
 * Checks the size a PNG claims in its header against the limits, without decoding anything; bytes
 * lacking the PNG signature pass unchecked.
 */
#include "runtime/media/image_header.h"

#include <cstdint>

namespace rt {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t big_endian_u32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    // Without the cast, a byte of 0x80 or more could sign-extend and overwrite the higher bytes.
    // Bytes 00 00 20 00 give 8192.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

}  // namespace

std::string image_size_problem(std::string_view bytes, const ImageLimits& limits) {
    if (bytes.substr(0, kPngSignature.size()) != kPngSignature) return {};
    // The signature, then the header chunk: its length, "IHDR", the width and the height.
    constexpr std::size_t kIhdrEnd = 8 + 4 + 4 + 8;
    // The length test comes first: substr throws past the end, and the reads at 16 and 20 are
    // unchecked.
    if (bytes.size() < kIhdrEnd || bytes.substr(12, 4) != "IHDR")
        return "the PNG file has no header chunk";
    const std::uint32_t w = big_endian_u32(bytes, 16), h = big_endian_u32(bytes, 20);
    const auto side = static_cast<std::uint32_t>(limits.max_side);
    // 8192 x 8192 passes the side test but exceeds 16,777,216 pixels. The product is 64-bit
    // because 65536 x 65536 would wrap to 0 in 32.
    if (w == 0 || h == 0 || w > side || h > side ||
        static_cast<std::uint64_t>(w) * h > limits.max_pixels)
        return "the PNG file claims " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels, more than " + std::to_string(limits.max_side) + " a side or " +
               std::to_string(limits.max_pixels >> 20) + " million in all";
    return {};
}

}  // namespace rt
