#pragma once
// A backdrop painted by our own code: many pictures start with one rect filling the whole
// picture with a flat colour or a straight two-colour gradient, and the rasteriser spends most
// of such a picture's time covering those pixels one by one. When the first drawn element is
// exactly that (a narrow, plainly written form), its colours are painted straight into the
// surface, and the rest of the picture, rasterised without it, is laid over them.
#include <optional>
#include <string_view>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

// `source` as IMG_LoadSizedSVG_RW(source, width, height) gives it, but for a level or two of
// rounding, with its backdrop painted by us. Nothing when the picture has no backdrop in the
// form read here (make it the usual way); a null surface (SDL's error set) when rasterising the
// rest fails.
std::optional<SurfacePtr> rasterise_over_backdrop(std::string_view source, int width, int height);

}  // namespace rt::sdl
