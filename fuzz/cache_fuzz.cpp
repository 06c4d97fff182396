// The disk cache's reader on any file in the cache folder: a raw file, or one framed with a
// header whose checksum is right (so the fuzzer gets past it to the sizes and the pictures), or
// a picture's header of the current format over packed bytes of any kind (so it gets to the
// codecs). Whatever the file, a read gives back no more than the bound it was given and no more
// than the file held, a picture is no larger than its limits, a well-framed file within its
// bound is read, and a picture written in any codec reads back as it was.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_dir.h"
#include "runtime/content/file_cache.h"
#include "runtime/platform/sdl/pixel_codec.h"
#include "runtime/platform/sdl/pixel_file.h"

namespace {

constexpr std::size_t kBound = 4096;
constexpr int kMaxSide = 64;
constexpr std::size_t kMaxPixels = 1024;

std::uint64_t get_u64(const uint8_t* in) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return v;
}

void put_u64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>(v >> (8 * i));
}

void put_u32(std::vector<uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The fuzz bytes as a small picture's pixels, written in a codec and read back: it must be the
// same picture.
void round_trip(const rt::FileCache& cache, rt::sdl::PixelCodec codec, int w, int h,
                const uint8_t* data, size_t size) {
    rt::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) {
            const size_t at = static_cast<size_t>(y * w * 4 + x);
            static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = size ? data[at % size] : 0;
        }
    if (!cache.write("picture", 7, rt::sdl::pixel_file_bytes(*s, codec))) return;
    const rt::sdl::SurfacePtr back =
        rt::sdl::read_pixel_file(cache, "picture", 7, kMaxSide, kMaxPixels);
    if (!back || back->w != w || back->h != h) __builtin_trap();
    for (int y = 0; y < h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(back->pixels) + y * back->pitch,
                        static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(w) * 4) != 0)
            __builtin_trap();
}

// A current picture header claiming the fuzz's sides and codec, over the fuzz bytes as the
// packed pixels, framed with a right checksum.
void forged_picture(const rt::FileCache& cache, rt::sdl::PixelCodec codec, int w, int h,
                    const uint8_t* data, size_t size) {
    std::vector<uint8_t> payload = {'T', 'P', 'X', '2'};
    put_u32(payload, static_cast<std::uint32_t>(w));
    put_u32(payload, static_cast<std::uint32_t>(h));
    put_u32(payload, SDL_PIXELFORMAT_ARGB8888);
    put_u32(payload, static_cast<std::uint32_t>(codec));
    put_u32(payload, static_cast<std::uint32_t>(size));
    payload.insert(payload.end(), data, data + size);
    if (!cache.write("forged", 9, payload)) return;
    if (rt::sdl::SurfacePtr s = rt::sdl::read_pixel_file(cache, "forged", 9, kMaxSide, kMaxPixels))
        if (s->w != w || s->h != h || s->pitch != s->w * 4) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    if (data[0] & 0x80) {
        if (size < 4) return 0;
        const auto codec = static_cast<rt::sdl::PixelCodec>(data[1] % 4);  // 3: no codec
        const int w = 1 + data[2] % (kMaxSide + 8), h = 1 + data[3] % 32;
        const std::string dir = fuzz::fresh_file("cache", "none", data, 0);
        const rt::FileCache cache(dir);
        if (data[0] & 0x40) {
            if (w <= kMaxSide && static_cast<size_t>(w) * h <= kMaxPixels && data[1] % 4 != 3)
                round_trip(cache, codec, w, h, data + 4, size - 4);
        } else {
            forged_picture(cache, codec, w, h, data + 4, size - 4);
        }
        return 0;
    }
    const bool framed = data[0] & 1;
    // A framed file may lie about its size by a few bytes either way.
    const int size_lie = framed ? (data[0] >> 1) % 5 - 2 : 0;
    data += 1;
    size -= 1;
    std::uint64_t key = 42;
    std::string file;
    if (framed) {
        const std::string payload(reinterpret_cast<const char*>(data), size);
        file = "TIDYSND1";
        put_u64(file, key);
        put_u64(file, static_cast<std::uint64_t>(static_cast<long long>(size) + size_lie));
        put_u64(file, rt::FileCache::hash(payload));
        file += payload;
    } else {
        if (size >= 16) key = get_u64(data + 8);
        file.assign(reinterpret_cast<const char*>(data), size);
    }
    const std::string name = "thing";
    const std::string relative =
        std::filesystem::path(rt::FileCache("d").path_of(name, key)).filename().string();
    const std::string dir = fuzz::fresh_file(
        "cache", relative, reinterpret_cast<const uint8_t*>(file.data()), file.size());
    const rt::FileCache cache(dir);

    const auto bytes = cache.read(name, key, kBound);
    if (bytes && (bytes->size() > kBound || bytes->size() + 32 > file.size())) __builtin_trap();
    if (framed && size_lie == 0 && size <= kBound &&
        bytes != std::vector<uint8_t>(data, data + size))
        __builtin_trap();  // a whole file within the bound must be read, as it was

    for (std::size_t head : {std::size_t{0}, std::size_t{12}}) {
        std::vector<uint8_t> got;
        const bool whole =
            cache.read_into(name, key, head, [&](const uint8_t* h, std::size_t rest) {
                if (rest > kBound) return static_cast<uint8_t*>(nullptr);
                got.assign(h, h + head);
                got.resize(head + rest);
                return got.data() + head;
            });
        if (whole && bytes && got != *bytes) __builtin_trap();  // the same bytes whichever way
    }

    if (rt::sdl::SurfacePtr s = rt::sdl::read_pixel_file(cache, name, key, kMaxSide, kMaxPixels)) {
        if (s->w < 1 || s->h < 1 || s->w > kMaxSide || s->h > kMaxSide ||
            static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) > kMaxPixels ||
            s->pitch != s->w * 4)
            __builtin_trap();
    }
    return 0;
}
