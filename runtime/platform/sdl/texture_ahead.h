#pragma once
// A large picture's texture made before its pixels are ready. Memory the size of the consent
// screen's backdrop (7 MB) is fresh from the system, and touching it the first time takes the
// software renderer about 3 ms of page faults: made while a worker still reads or rasterises
// the picture, that time is spent in the worker's shadow instead of after it.
#include <string_view>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// Smaller pictures are made when they are ready: their memory is quick to get.
constexpr long kMinPixelsAhead = 1L << 18;

// The texture an SVG picture rasterised at width x height will fill: its size as the rasteriser
// works it out, in the rasteriser's pixel format. Null when that cannot be told (a root it does
// not read), the picture is small, or SDL cannot make it.
TexturePtr texture_ahead_of_svg(SDL_Renderer* renderer, std::string_view svg, int width, int height);

// The texture for a part of an SVG picture (SpriteCache's parts): that many pixels in the
// rasteriser's format. Null for a small part, or when SDL cannot make it.
TexturePtr texture_ahead_of_part(SDL_Renderer* renderer, const SDL_Rect& part);

// The pixels put into the texture made ahead, and that texture given up to the caller; null
// (the texture kept where it is) when its size or format is not the picture's.
SDL_Texture* fill_texture_ahead(TexturePtr& ahead, SDL_Surface* pixels);

}  // namespace rt::sdl
