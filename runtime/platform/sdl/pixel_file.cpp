#include "runtime/platform/sdl/pixel_file.h"

#include <cstring>

namespace rt::sdl {

namespace {

constexpr std::size_t kPixelHeader = 12;  // width, height, pixel format

void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get_u32(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return v;
}

}  // namespace

std::vector<std::uint8_t> pixel_file_bytes(const SDL_Surface& s) {
    const std::size_t row = static_cast<std::size_t>(s.w) * 4;
    std::vector<std::uint8_t> out(kPixelHeader + row * static_cast<std::size_t>(s.h));
    put_u32(out, 0, static_cast<std::uint32_t>(s.w));
    put_u32(out, 4, static_cast<std::uint32_t>(s.h));
    put_u32(out, 8, s.format->format);
    for (int y = 0; y < s.h; ++y)
        std::memcpy(out.data() + kPixelHeader + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch, row);
    return out;
}

SurfacePtr surface_from_pixel_file(const std::vector<std::uint8_t>& bytes, int max_side) {
    if (bytes.size() < kPixelHeader) return nullptr;
    const std::uint32_t w32 = get_u32(bytes, 0), h32 = get_u32(bytes, 4);
    if (w32 == 0 || h32 == 0 || w32 > static_cast<std::uint32_t>(max_side) ||
        h32 > static_cast<std::uint32_t>(max_side))
        return nullptr;
    const int w = static_cast<int>(w32), h = static_cast<int>(h32);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    if (bytes.size() != kPixelHeader + row * static_cast<std::size_t>(h)) return nullptr;
    const std::uint32_t format = get_u32(bytes, 8);
    if (SDL_BYTESPERPIXEL(format) != 4) return nullptr;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    bytes.data() + kPixelHeader + row * static_cast<std::size_t>(y), row);
    return s;
}

}  // namespace rt::sdl
