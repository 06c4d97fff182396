#include "runtime/platform/sdl/svg_strips.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <SDL_image.h>

#include "runtime/platform/sdl/svg_backdrop_fill.h"

#ifndef __EMSCRIPTEN__
#include <system_error>
#include <thread>

#include "runtime/platform/sdl/svg_columns.h"
#endif

namespace rt::sdl {

namespace {

SurfacePtr rasterise_whole(std::string_view source, int width, int height) {
    if (std::optional<SurfacePtr> over_backdrop = rasterise_over_backdrop(source, width, height))
        return std::move(*over_backdrop);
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

// Strips for the picture's columns [first, first + width).
std::vector<Strip> plan_strips(int first, int width, int threads) {
    const int count = std::max(1, std::min({threads, kMaxThreads, width / kMinStripColumns}));
    std::vector<Strip> strips;
    for (int i = 0; i < count; ++i) {
        const int left = static_cast<int>(std::int64_t{width} * i / count);
        const int right = static_cast<int>(std::int64_t{width} * (i + 1) / count);
        strips.push_back({first + left, right - left, 0, nullptr});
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

void rasterise_strip_on_worker(const SvgColumns& picture, const SvgRasterSize& size,
                               Strip& strip) {
    rasterise_strip(picture, size, strip);
    // SDL keeps a thread's error text; only its own threads free it on their own.
    SDL_TLSCleanup();
}

// Each strip on a thread of its own; one the system will not start is drawn here at once.
std::vector<std::thread> start_strips(const SvgColumns& picture, const SvgRasterSize& size,
                                      std::vector<Strip>& strips) {
    std::vector<std::thread> workers(strips.size());
    for (std::size_t i = 0; i < strips.size(); ++i) {
        try {
            workers[i] = std::thread(rasterise_strip_on_worker, std::cref(picture),
                                     std::cref(size), std::ref(strips[i]));
        } catch (const std::system_error&) {
            rasterise_strip(picture, size, strips[i]);
        }
    }
    return workers;
}

bool strip_fits(const Strip& s, const SvgRasterSize& size) {
    return s.pixels && !SDL_MUSTLOCK(s.pixels) && s.drawn_from + s.pixels->w >= s.first + s.count &&
           s.pixels->h >= size.height;
}

// The surface for `part` of the picture, in the strips' pixel format and blend mode.
SurfacePtr surface_like(SDL_Surface* strip, const SDL_Rect& part) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(
        0, part.w, part.h, strip->format->BitsPerPixel, strip->format->format));
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (out && SDL_GetSurfaceBlendMode(strip, &blend) == 0)
        SDL_SetSurfaceBlendMode(out.get(), blend);
    return out;
}

// The strip's columns into `out`, whose top-left pixel is the picture's (left, top).
void copy_strip(const Strip& s, SDL_Surface& out, int left, int top) {
    const int bytes_per_pixel = out.format->BytesPerPixel;
    const std::size_t bytes = static_cast<std::size_t>(s.count) * bytes_per_pixel;
    const auto* from = static_cast<const Uint8*>(s.pixels->pixels) +
                       static_cast<std::size_t>(s.first - s.drawn_from) * bytes_per_pixel +
                       static_cast<std::size_t>(top) * s.pixels->pitch;
    auto* to = static_cast<Uint8*>(out.pixels) +
               static_cast<std::size_t>(s.first - left) * bytes_per_pixel;
    for (int y = 0; y < out.h; ++y)
        std::memcpy(to + y * out.pitch, from + y * s.pixels->pitch, bytes);
}

// Waits for the strips in order and copies each into the picture as soon as it is done, while
// the later ones are still being drawn. Null when a strip did not come out as planned; every
// thread is joined either way.
SurfacePtr stitch_as_they_finish(std::vector<Strip>& strips, std::vector<std::thread>& workers,
                                 const SvgRasterSize& size, const SDL_Rect& part) {
    SurfacePtr out;
    bool whole = true;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        if (workers[i].joinable()) workers[i].join();
        Strip& s = strips[i];
        whole = whole && strip_fits(s, size);
        if (whole && !out) out = surface_like(s.pixels.get(), part);
        whole = whole && out && out->format->format == s.pixels->format->format;
        if (whole) copy_strip(s, *out, part.x, part.y);
        s.pixels.reset();
    }
    return whole ? std::move(out) : nullptr;
}

SurfacePtr stitched(const SvgColumns& picture, const SvgRasterSize& size, const SDL_Rect& part,
                    int threads);

SurfacePtr rasterise_on_threads(std::string_view source, int width, int height, int threads) {
    const std::optional<SvgColumns> picture = SvgColumns::of(source);
    if (!picture) return rasterise_whole(source, width, height);
    const std::optional<SvgRasterSize> size = picture->raster_size(width, height, kMaxSide);
    if (!size || double(size->width) * size->height < kMinPixels)
        return rasterise_whole(source, width, height);
    SurfacePtr out = stitched(*picture, *size, {0, 0, size->width, size->height}, threads);
    // A strip the rasteriser made otherwise than planned: trust the single call instead.
    return out ? std::move(out) : rasterise_whole(source, width, height);
}

// The columns of `part` drawn in strips (rows are drawn whole and dropped: see svg_columns.h),
// stitched into a surface of the part's size. Null when a strip did not come out as planned.
SurfacePtr stitched(const SvgColumns& picture, const SvgRasterSize& size, const SDL_Rect& part,
                    int threads) {
    std::vector<Strip> strips = plan_strips(part.x, part.w, threads);
    choose_left_edges(picture, size, strips);
    std::vector<std::thread> workers = start_strips(picture, size, strips);
    return stitch_as_they_finish(strips, workers, size, part);
}

#endif

}  // namespace

SurfacePtr rasterise_svg_part(std::string_view source, int width, int height,
                              const SDL_Rect& part, int threads) {
#ifdef __EMSCRIPTEN__
    (void)source, (void)width, (void)height, (void)part, (void)threads;
    return nullptr;
#else
    if (source.find("<svg") == std::string_view::npos) return nullptr;
    const std::optional<SvgColumns> picture = SvgColumns::of(source);
    if (!picture) return nullptr;
    const std::optional<SvgRasterSize> size = picture->raster_size(width, height, kMaxSide);
    if (!size || part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 ||
        part.x + part.w > size->width || part.y + part.h > size->height)
        return nullptr;
    return stitched(*picture, *size, part, std::max(1, threads));
#endif
}

SurfacePtr rasterise_svg_in_strips(std::string_view source, int width, int height, int threads) {
    // SDL_image loses a little memory on text it cannot parse: text that is plainly no SVG gets
    // the null it would give without reaching it.
    if (source.find("<svg") == std::string_view::npos) {
        SDL_SetError("not an SVG file");
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    (void)threads;
    return rasterise_whole(source, width, height);
#else
    if (threads <= 1) return rasterise_whole(source, width, height);
    return rasterise_on_threads(source, width, height, threads);
#endif
}

}  // namespace rt::sdl
