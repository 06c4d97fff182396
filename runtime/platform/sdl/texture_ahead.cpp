/*
 * Allocates empty static textures sized for a large SVG picture or a part of one, so that finished
 * pixels can be copied in later. The two makers return an owning pointer, null when nothing was
 * made; the fill step checks the surface against that texture and, on success, hands ownership out
 * as a raw pointer.
 */
#include "runtime/platform/sdl/texture_ahead.h"

#include "runtime/platform/sdl/svg_columns.h"

namespace rt::sdl {

namespace {
// What the SVG rasteriser makes, and so what the disk cache keeps of its pictures.
constexpr Uint32 kRasterFormat = SDL_PIXELFORMAT_RGBA32;
constexpr int kMaxSide = 4096;
}  // namespace

TexturePtr texture_ahead_of_svg(SDL_Renderer* renderer, std::string_view svg, int width, int height) {
    // This first test spares parsing the SVG for a small picture; 512 x 512 is exactly the limit
    // and passes.
    if (static_cast<long>(width) * height < kMinPixelsAhead) return nullptr;
    const std::optional<SvgColumns> picture = SvgColumns::of(svg);
    if (!picture) return nullptr;
    const std::optional<SvgRasterSize> size = picture->raster_size(width, height, kMaxSide);
    if (!size || static_cast<long>(size->width) * size->height < kMinPixelsAhead) return nullptr;
    return TexturePtr(SDL_CreateTexture(renderer, kRasterFormat, SDL_TEXTUREACCESS_STATIC,
                                        size->width, size->height));
}

TexturePtr texture_ahead_of_part(SDL_Renderer* renderer, const SDL_Rect& part) {
    if (static_cast<long>(part.w) * part.h < kMinPixelsAhead || part.w > kMaxSide ||
        part.h > kMaxSide)
        return nullptr;
    return TexturePtr(
        SDL_CreateTexture(renderer, kRasterFormat, SDL_TEXTUREACCESS_STATIC, part.w, part.h));
}

SDL_Texture* fill_texture_ahead(TexturePtr& ahead, SDL_Surface* pixels) {
    // Each null return leaves `ahead` owning its texture; a surface that needs locking is refused,
    // not locked.
    if (!ahead || !pixels || SDL_MUSTLOCK(pixels)) return nullptr;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(ahead.get(), &format, nullptr, &w, &h) != 0 ||
        format != pixels->format->format || w != pixels->w || h != pixels->h)
        return nullptr;
    if (SDL_UpdateTexture(ahead.get(), nullptr, pixels->pixels, pixels->pitch) != 0) return nullptr;
    return ahead.release();
}

}  // namespace rt::sdl
