/*
 * Copies another object's y scale onto its own each frame, then moves its middle to match.
 */
#include "effects/fill_level.h"

namespace game {

RT_REGISTER(FillLevel) {
    c.field("source", &FillLevel::source);
    c.field("bottom", &FillLevel::bottom);
    c.field("height", &FillLevel::height);
}

void FillLevel::update() {
    const rt::GameObject* grows = source.get();
    if (!grows) return;
    const float s = grows->local_scale().y;
    const rt::Vec3 at = object().local_position();
    object().set_local_scale({1, s, 1});
    // Half the scaled height lifts the middle above the bottom: bottom 1, height 4, s 0.5 gives y
    // 2.
    object().set_local_position({at.x, bottom + height * s / 2, at.z});
}

}  // namespace game
