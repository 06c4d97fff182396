#pragma once
// Rasterises a large SVG picture faster on several cores: the picture is cut into horizontal
// strips (see svg_band.h), each rasterised on a thread of its own, and the strips' rows stitched
// into one surface. The result has the size and pixel format that one IMG_LoadSizedSVG_RW call
// gives for the same request, and the same pixels but for rounding.
#include <string_view>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// `source` rasterised as IMG_LoadSizedSVG_RW(source, width, height) would, on up to `threads`
// threads. Falls back to that one call for small pictures, for pictures whose root it cannot cut
// safely, for one thread, and always in the browser build, which has no threads. Null (with
// SDL's error set) when that call would give null; text without an <svg element is null at once.
SurfacePtr rasterise_svg_in_strips(std::string_view source, int width, int height, int threads);

}  // namespace rt::sdl
