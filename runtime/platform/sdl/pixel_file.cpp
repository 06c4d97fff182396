#include "runtime/platform/sdl/pixel_file.h"

#include <cstring>

namespace rt::sdl {

namespace {

constexpr std::size_t kPixelHeader = 12;  // width, height, pixel format

void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get_u32(const std::uint8_t* in, std::size_t at) {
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

SurfacePtr read_pixel_file(const FileCache& cache, const std::string& name, std::uint64_t key,
                           int max_side, std::size_t max_pixels) {
    SurfacePtr s;
    const bool whole =
        cache.read_into(name, key, kPixelHeader, [&](const std::uint8_t* head, std::size_t rest) {
            const std::uint32_t w = get_u32(head, 0), h = get_u32(head, 4),
                                format = get_u32(head, 8);
            const auto side = static_cast<std::uint32_t>(max_side);
            // Checked before the surface is made: the header may claim any size.
            if (w == 0 || h == 0 || w > side || h > side || std::size_t{w} * h > max_pixels ||
                SDL_BYTESPERPIXEL(format) != 4 || rest != std::size_t{w} * h * 4)
                return static_cast<std::uint8_t*>(nullptr);
            s.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                                   format));
            // Rows without padding, as they are kept.
            if (!s || s->pitch != static_cast<int>(w * 4))
                return static_cast<std::uint8_t*>(nullptr);
            return static_cast<std::uint8_t*>(s->pixels);
        });
    return whole ? std::move(s) : nullptr;
}

}  // namespace rt::sdl
