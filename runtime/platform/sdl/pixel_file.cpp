#include "runtime/platform/sdl/pixel_file.h"

#include <cstring>
#include <memory>

namespace rt::sdl {

namespace {

// "TPX" and the format's version: a file of an older format (which began with the width) never
// matches it, so it reads as missing and is made again over.
constexpr std::uint8_t kMark[4] = {'T', 'P', 'X', '2'};
constexpr std::size_t kPixelHeader = 24;  // mark, width, height, pixel format, codec, packed size

struct Header {
    std::uint32_t w = 0, h = 0, format = 0, packed = 0;
    PixelCodec codec = PixelCodec::raw;
    std::size_t raw_size() const { return std::size_t{w} * h * 4; }
};

void put_u32(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get_u32(const std::uint8_t* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}

void put_header(std::uint8_t* out, const Header& h) {
    std::memcpy(out, kMark, 4);
    put_u32(out + 4, h.w);
    put_u32(out + 8, h.h);
    put_u32(out + 12, h.format);
    put_u32(out + 16, static_cast<std::uint32_t>(h.codec));
    put_u32(out + 20, h.packed);
}

Header get_header(const std::uint8_t* in) {
    return {get_u32(in + 4), get_u32(in + 8), get_u32(in + 12), get_u32(in + 20),
            static_cast<PixelCodec>(get_u32(in + 16))};
}

bool is_current(const std::uint8_t* in) {
    return std::memcmp(in, kMark, 4) == 0;
}

// One of SDL's own formats of 4-byte pixels without a palette. Not just any number whose
// bytes-per-pixel field says 4: SDL would give an unknown "indexed" format a palette as large
// as its bits-per-pixel field claims.
bool is_32_bit_format(std::uint32_t format) {
    return SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_FOURCC(format) &&
           !SDL_ISPIXELFORMAT_INDEXED(format) &&
           std::strcmp(SDL_GetPixelFormatName(format), "SDL_PIXELFORMAT_UNKNOWN") != 0;
}

// What is wrong with a current header whose pixels take `rest` bytes of the file; empty when
// nothing is. Checked before anything is allocated: a header may claim any size.
std::string header_problem(const Header& h, std::size_t rest, int max_side,
                           std::size_t max_pixels) {
    const auto side = static_cast<std::uint32_t>(max_side);
    const std::string size = std::to_string(h.w) + " x " + std::to_string(h.h);
    if (h.w == 0 || h.h == 0 || h.w > side || h.h > side || std::size_t{h.w} * h.h > max_pixels)
        return "its header claims " + size + " pixels, more than such a picture can be";
    if (!is_32_bit_format(h.format))
        return "its header claims pixel format " + std::to_string(h.format) +
               ", not one of 4-byte pixels";
    if (h.packed != rest)
        return "its header claims " + std::to_string(h.packed) + " bytes of pixels at byte " +
               std::to_string(kPixelHeader) + ", the file holds " + std::to_string(rest);
    if (h.codec == PixelCodec::raw && rest != h.raw_size())
        return "it holds " + std::to_string(rest) + " bytes of raw pixels for " + size;
    if (h.codec != PixelCodec::raw && (rest == 0 || rest > packed_bound(h.codec, h.raw_size())))
        return "its " + std::to_string(rest) + " packed bytes cannot be " + size + " pixels";
    return {};
}

// A surface whose pixels are not cleared first: every byte is about to be read over, and
// clearing a large picture cost a start more than reading it. Allocated as SDL allocates its
// own, so SDL frees them with the surface.
SurfacePtr uninitialised_surface(const Header& h) {
    void* pixels = SDL_SIMDAlloc(h.raw_size());
    if (!pixels) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, static_cast<int>(h.w), static_cast<int>(h.h), 32,
                                           static_cast<int>(h.w * 4), h.format);
    if (!s) {
        SDL_SIMDFree(pixels);
        return nullptr;
    }
    s->flags = (s->flags & ~SDL_PREALLOC) | SDL_SIMD_ALIGNED;
    return SurfacePtr(s);
}

}  // namespace

std::vector<std::uint8_t> pixel_file_bytes(const SDL_Surface& s, PixelCodec codec) {
    const std::size_t row = static_cast<std::size_t>(s.w) * 4;
    const Header h{
        static_cast<std::uint32_t>(s.w), static_cast<std::uint32_t>(s.h), s.format->format,
        static_cast<std::uint32_t>(row * static_cast<std::size_t>(s.h)), PixelCodec::raw};
    std::vector<std::uint8_t> out(kPixelHeader + h.raw_size());
    put_header(out.data(), h);
    for (int y = 0; y < s.h; ++y)
        std::memcpy(out.data() + kPixelHeader + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch, row);
    return codec == PixelCodec::raw ? out : packed_pixel_file(std::move(out), codec);
}

std::vector<std::uint8_t> packed_pixel_file(std::vector<std::uint8_t> raw, PixelCodec codec) {
    if (raw.size() < kPixelHeader || !is_current(raw.data()) || !codec_built_in(codec)) return raw;
    Header h = get_header(raw.data());
    const std::size_t size = raw.size() - kPixelHeader;
    if (h.codec != PixelCodec::raw || size != h.raw_size() || codec == PixelCodec::raw) return raw;
    std::vector<std::uint8_t> out(kPixelHeader + packed_bound(codec, size));
    const std::size_t n = pack(codec, raw.data() + kPixelHeader, size, out.data() + kPixelHeader,
                               out.size() - kPixelHeader);
    if (n == 0 || n >= size) return raw;  // kept raw: packing gains nothing
    h.codec = codec;
    h.packed = static_cast<std::uint32_t>(n);
    put_header(out.data(), h);
    out.resize(kPixelHeader + n);
    return out;
}

void write_pixel_file(CacheWriter& writer, std::string name, std::uint64_t key,
                      const SDL_Surface& surface) {
    writer.write(std::move(name), key, pixel_file_bytes(surface), [](std::vector<std::uint8_t> b) {
        return packed_pixel_file(std::move(b), kKeptCodec);
    });
}

SurfacePtr read_pixel_file(const FileCache& cache, const std::string& name, std::uint64_t key,
                           int max_side, std::size_t max_pixels) {
    Header h;
    SurfacePtr s;
    std::unique_ptr<std::uint8_t[]> packed;
    std::string problem;
    bool refused = false;
    const bool whole =
        cache.read_into(name, key, kPixelHeader, [&](const std::uint8_t* head, std::size_t rest) {
            refused = true;
            if (!is_current(head)) return static_cast<std::uint8_t*>(nullptr);
            h = get_header(head);
            problem = header_problem(h, rest, max_side, max_pixels);
            if (!problem.empty() || !codec_built_in(h.codec))
                return static_cast<std::uint8_t*>(nullptr);
            refused = false;
            if (h.codec != PixelCodec::raw) {
                packed.reset(new (std::nothrow) std::uint8_t[rest]);
                return packed.get();
            }
            s = uninitialised_surface(h);
            return s ? static_cast<std::uint8_t*>(s->pixels) : nullptr;
        });
    if (!problem.empty()) cache.damaged(name, key, problem);
    // A refused header with no pixels after it still reads "whole": nothing was placed.
    if (!whole || refused) return nullptr;
    if (h.codec == PixelCodec::raw) return s;
    s = uninitialised_surface(h);
    if (!s) return nullptr;
    if (!unpack(h.codec, packed.get(), h.packed, static_cast<std::uint8_t*>(s->pixels),
                h.raw_size())) {
        cache.damaged(name, key,
                      "its " + std::to_string(h.packed) + " packed bytes at byte " +
                          std::to_string(kPixelHeader) + " do not unpack to " +
                          std::to_string(h.w) + " x " + std::to_string(h.h) + " pixels");
        return nullptr;
    }
    return s;
}

}  // namespace rt::sdl
