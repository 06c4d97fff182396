#include "runtime/platform/sdl/svg_strips.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <SDL_image.h>

#ifndef __EMSCRIPTEN__
#include <system_error>
#include <thread>

#include "runtime/platform/sdl/svg_columns.h"
#endif

namespace rt::sdl {

namespace {

SurfacePtr rasterise_whole(std::string_view source, int width, int height) {
    if (source.size() > static_cast<std::size_t>(INT_MAX)) {
        SDL_SetError("SVG source too large");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return s;
}

#ifndef __EMSCRIPTEN__

// Below this many pixels, starting threads costs about what they save.
constexpr double kMinPixels = 200'000;
// Past this a side is no sprite: the single call decides what to make of it.
constexpr int kMaxSide = 16384;
constexpr int kMinStripColumns = 32;
constexpr int kMaxThreads = 64;
// Each strip is drawn with spare columns on both sides (but left of the picture's first): the
// rasteriser gives a transparent pixel the colour of its neighbours, which a strip's edge pixels
// then have as in the whole picture; and a shape whose edge lies on the strip's border, as a
// background's does on the picture's right, is not cut there by a hair more or less than in the
// whole.
constexpr int kSpareColumns = 2;
// And up to this many more on the left, to start the strip where it lines up best with the whole.
constexpr int kShiftChoices = 6;

struct Strip {
    int first, count;  // the picture's columns this strip fills
    int drawn_from;    // the picture column at the strip surface's left edge
    SurfacePtr pixels;
};

std::vector<Strip> plan_strips(int width, int threads) {
    const int count = std::max(1, std::min({threads, kMaxThreads, width / kMinStripColumns}));
    std::vector<Strip> strips;
    for (int i = 0; i < count; ++i) {
        const int left = static_cast<int>(std::int64_t{width} * i / count);
        const int right = static_cast<int>(std::int64_t{width} * (i + 1) / count);
        strips.push_back({left, right - left, 0, nullptr});
    }
    return strips;
}

void choose_left_edges(const SvgColumns& picture, const SvgRasterSize& size,
                       std::vector<Strip>& strips) {
    for (Strip& s : strips) {
        if (s.first == 0) continue;  // the picture's own edge needs no move
        const int highest = std::max(0, s.first - kSpareColumns);
        const int lowest = std::max(0, highest - kShiftChoices);
        s.drawn_from = picture.steadiest_first(size, lowest, highest);
    }
}

void rasterise_strip(const SvgColumns& picture, const SvgRasterSize& size, Strip& strip) {
    const int drawn_to = strip.first + strip.count + kSpareColumns;
    if (auto band = picture.columns(size, strip.drawn_from, drawn_to - strip.drawn_from))
        strip.pixels = rasterise_whole(band->source, band->ask_width, band->ask_height);
}

// Each strip but the first on a thread of its own; one the system will not start is done here.
void rasterise_strips(const SvgColumns& picture, const SvgRasterSize& size,
                      std::vector<Strip>& strips) {
    std::vector<std::thread> workers;
    workers.reserve(strips.size());
    for (std::size_t i = 1; i < strips.size(); ++i) {
        try {
            workers.emplace_back(rasterise_strip, std::cref(picture), std::cref(size),
                                 std::ref(strips[i]));
        } catch (const std::system_error&) {
            rasterise_strip(picture, size, strips[i]);
        }
    }
    rasterise_strip(picture, size, strips[0]);
    for (std::thread& t : workers) t.join();
}

bool strips_cover(const std::vector<Strip>& strips, const SvgRasterSize& size) {
    if (!strips[0].pixels) return false;
    const Uint32 format = strips[0].pixels->format->format;
    return std::all_of(strips.begin(), strips.end(), [&](const Strip& s) {
        return s.pixels && s.pixels->format->format == format && !SDL_MUSTLOCK(s.pixels) &&
               s.drawn_from + s.pixels->w >= s.first + s.count && s.pixels->h >= size.height;
    });
}

SurfacePtr stitch(const std::vector<Strip>& strips, const SvgRasterSize& size) {
    SDL_Surface* first = strips[0].pixels.get();
    const int bytes_per_pixel = first->format->BytesPerPixel;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height,
                                                  first->format->BitsPerPixel, first->format->format));
    if (!out) return nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(first, &blend);
    SDL_SetSurfaceBlendMode(out.get(), blend);
    for (const Strip& s : strips) {
        const std::size_t bytes = static_cast<std::size_t>(s.count) * bytes_per_pixel;
        const std::size_t skip = static_cast<std::size_t>(s.first - s.drawn_from) * bytes_per_pixel;
        for (int y = 0; y < size.height; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch +
                            static_cast<std::size_t>(s.first) * bytes_per_pixel,
                        static_cast<const Uint8*>(s.pixels->pixels) + y * s.pixels->pitch + skip,
                        bytes);
    }
    return out;
}

SurfacePtr rasterise_on_threads(std::string_view source, int width, int height, int threads) {
    const std::optional<SvgColumns> picture = SvgColumns::of(source);
    if (!picture) return rasterise_whole(source, width, height);
    const std::optional<SvgRasterSize> size = picture->raster_size(width, height, kMaxSide);
    if (!size || double(size->width) * size->height < kMinPixels)
        return rasterise_whole(source, width, height);
    std::vector<Strip> strips = plan_strips(size->width, threads);
    choose_left_edges(*picture, *size, strips);
    rasterise_strips(*picture, *size, strips);
    // A strip the rasteriser made otherwise than planned: trust the single call instead.
    if (!strips_cover(strips, *size)) return rasterise_whole(source, width, height);
    SurfacePtr out = stitch(strips, *size);
    return out ? std::move(out) : rasterise_whole(source, width, height);
}

#endif

}  // namespace

SurfacePtr rasterise_svg_in_strips(std::string_view source, int width, int height, int threads) {
#ifdef __EMSCRIPTEN__
    (void)threads;
    return rasterise_whole(source, width, height);
#else
    if (threads <= 1) return rasterise_whole(source, width, height);
    return rasterise_on_threads(source, width, height, threads);
#endif
}

}  // namespace rt::sdl
