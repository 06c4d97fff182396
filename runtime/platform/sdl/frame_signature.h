#pragma once
// A fingerprint of everything that decides a frame's pixels: the window's size, the border,
// the main camera, and for each drawn item in drawing order what its drawing reads (picture,
// size, place, turn, tint, text, tiling offset, live particles). Two frames with the same
// signature draw the same pixels, so the second need not be drawn or presented at all.
//
// Pictures and texts are made from what is hashed here and nothing else (the caches key them by
// it), so the textures a frame would use need not be looked up to tell the frames apart.
#include <cstdint>
#include <vector>

#include "runtime/platform/sdl/draw_list.h"
#include "runtime/scene/math.h"

namespace rt {
class Camera;
}  // namespace rt

namespace rt::sdl {

// `camera` may be null (the frame shows only the border).
std::uint64_t frame_signature(Vec2 output, const Color& border, const Camera* camera,
                              const std::vector<DrawItem>& items);

}  // namespace rt::sdl
