#pragma once
// Tells a frame whose pixels changed because of something the child did or waits for (lively:
// drawn at the full rate) from one where only the ambient effects' endless loops moved.
//
// Lively: the pointer or a finger down, going down or up, or moved since the last frame;
// a new scene; a tween that will end (a slide, a hint, a tool coming in); live particles of a
// burst. Everything else that moves is taken for ambient motion: looping tweens, blinkers,
// scrolling backgrounds and endless particle streams, which look the same drawn less often.
#include <cstdint>

#include "runtime/platform/sdl/frame_pacer.h"
#include "runtime/scene/math.h"

namespace rt {
class Engine;
}  // namespace rt

namespace rt::sdl {

class FrameMotion {
public:
    // `pixels_changed`: the frame's signature differs from the frame on the screen.
    FrameChange change(Engine& engine, bool pixels_changed, bool particles_live);

private:
    bool lively(Engine& engine, bool particles_live);

    Vec2 pointer_;
    std::uint64_t scene_loads_ = ~std::uint64_t{0};
};

}  // namespace rt::sdl
