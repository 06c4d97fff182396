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

// Only `part` of that picture (its pixels, in the picture's own pixel grid), for a large picture
// the view shows a piece of: the same pixels as that region of the whole, but for rounding. Its
// columns are rasterised in strips on up to `threads` threads; its rows come from strips of
// full height, as a band of rows would start slanted edges afresh (svg_columns.h). Null when the
// picture cannot be cut into columns, or `part` is not inside it (and in the browser build):
// make the whole picture then.
SurfacePtr rasterise_svg_part(std::string_view source, int width, int height,
                              const SDL_Rect& part, int threads);

}  // namespace rt::sdl
