#pragma once
// The geometry both drag controllers and both cleaning contact scripts share: where the finger is
// in the world, when a dragged thing counts as at its place, and the step gate that lets a tool
// clean once per movement.
#include "runtime/scene/math.h"

namespace rt {
class Engine;
}

namespace game {

// The pointer's screen position as a world point, `depth` in front of the main camera; `fallback`
// when there is no camera.
rt::Vec3 pointer_in_world(rt::Engine& e, float depth, rt::Vec3 fallback);

// Where a dragged thing may go: the nearest point of the main camera's play area, so that nothing
// waiting beside it (a drop catcher below the floor, a panel off to the side) is reached at any
// window shape. Unchanged without a camera.
rt::Vec3 keep_in_play_area(rt::Engine& e, const rt::Vec3& at);

// "Near" for snapping: within 0.5 on x and y, strictly; z is ignored.
bool snap_near(const rt::Vec3& a, const rt::Vec3& b);

// The step gate of a rubbing tool, on the script's own fields: the first contact records `pos`;
// a contact that finds the tool moved away from it opens the gate again (both flags 0). A rule may
// act while `stepped` is 0, and sets it to 1 when it does.
void run_step_gate(const rt::Vec3& here, rt::Vec3& pos, int& recorded, int& stepped);

}  // namespace game
