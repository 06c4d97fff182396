/*
 * Packs and unpacks pixel bytes as a plain copy, LZ4 or Zstandard, the last two only when
 * TIDY_PIXEL_CODECS is set. A caller sizes its output with packed_bound, pack refuses less room
 * than that, and unpack succeeds only when the result has exactly the expected size. Codecs left
 * out of the build fall to the default branches, which answer 0 or false. The output buffers
 * belong to the caller; the one thing kept between calls is a decompression context for each
 * thread.
 */
#include "runtime/platform/sdl/pixel_codec.h"

#include <algorithm>
#include <climits>
#include <memory>

#if TIDY_PIXEL_CODECS
#include <lz4.h>
#include <zstd.h>
#endif

namespace rt::sdl {

namespace {

#if TIDY_PIXEL_CODECS
// Level 1: the writer thread packs a large picture in a few milliseconds; higher levels save
// little on flat-coloured art and reading is as fast either way.
constexpr int kZstdLevel = 1;

// LZ4 takes its sizes as int, and its input limit lies below INT_MAX, so a size that passes here
// can be cast without loss.
bool fits_int(std::size_t n) {
    return n <= static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE);
}

// One context a thread, so a read allocates nothing of the codec's own.
ZSTD_DCtx* zstd_context() {
    struct Free {
        void operator()(ZSTD_DCtx* c) const { ZSTD_freeDCtx(c); }
    };
    // Created on a thread's first Zstandard read and freed when the thread ends. If creation
    // fails, the null stays for that thread and its later reads fail too.
    thread_local std::unique_ptr<ZSTD_DCtx, Free> context(ZSTD_createDCtx());
    return context.get();
}
#endif

}  // namespace

// The value may be any 32-bit number cast from a file's header, so codecs are matched by name and
// unknown ones give false.
bool codec_built_in(PixelCodec codec) {
#if TIDY_PIXEL_CODECS
    return codec == PixelCodec::raw || codec == PixelCodec::lz4 || codec == PixelCodec::zstd;
#else
    return codec == PixelCodec::raw;
#endif
}

std::size_t packed_bound(PixelCodec codec, std::size_t raw_size) {
    switch (codec) {
        case PixelCodec::raw:
            return raw_size;
#if TIDY_PIXEL_CODECS
        case PixelCodec::lz4:
            return fits_int(raw_size)
                       ? static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(raw_size)))
                       : 0;
        case PixelCodec::zstd:
            return ZSTD_compressBound(raw_size);
#endif
        default:
            return 0;
    }
}

std::size_t pack(PixelCodec codec, const std::uint8_t* raw, std::size_t size, std::uint8_t* out,
                 std::size_t capacity) {
    // A codec that is not built in has a bound of 0 and passes this test; the default case below
    // turns it away.
    if (capacity < packed_bound(codec, size)) return 0;
    switch (codec) {
        case PixelCodec::raw:
            std::copy(raw, raw + size, out);
            return size;
#if TIDY_PIXEL_CODECS
        case PixelCodec::lz4: {
            const int n = LZ4_compress_default(reinterpret_cast<const char*>(raw),
                                               reinterpret_cast<char*>(out), static_cast<int>(size),
                                               static_cast<int>(capacity));
            return n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        case PixelCodec::zstd: {
            // Zstandard returns errors as special size_t values, so n is a length only once
            // ZSTD_isError has ruled them out.
            const std::size_t n = ZSTD_compress(out, capacity, raw, size, kZstdLevel);
            return ZSTD_isError(n) ? 0 : n;
        }
#endif
        default:
            return 0;
    }
}

bool unpack(PixelCodec codec, const std::uint8_t* packed, std::size_t size, std::uint8_t* out,
            std::size_t raw_size) {
    switch (codec) {
        case PixelCodec::raw:
            if (size != raw_size) return false;
            std::copy(packed, packed + size, out);
            return true;
#if TIDY_PIXEL_CODECS
        case PixelCodec::lz4:
            // The size checks come first because the casts depend on them. LZ4 returns the bytes
            // written, or a negative number for damaged input, so one comparison refuses both
            // damage and a short result.
            return fits_int(size) && fits_int(raw_size) &&
                   LZ4_decompress_safe(reinterpret_cast<const char*>(packed),
                                       reinterpret_cast<char*>(out), static_cast<int>(size),
                                       static_cast<int>(raw_size)) == static_cast<int>(raw_size);
        case PixelCodec::zstd: {
            // The frame must say its size, and say this one: a frame that claims less or more
            // is not this picture.
            if (ZSTD_getFrameContentSize(packed, size) != raw_size) return false;
            ZSTD_DCtx* context = zstd_context();
            if (!context) return false;
            const std::size_t n = ZSTD_decompressDCtx(context, out, raw_size, packed, size);
            return !ZSTD_isError(n) && n == raw_size;
        }
#endif
        default:
            return false;
    }
}

}  // namespace rt::sdl
