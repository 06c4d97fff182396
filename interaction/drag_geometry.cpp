/*
 * Works out pointer positions, drag limits, snapping and the rubbing gate, keeping no state of its
 * own between calls.
 */
#include "interaction/drag_geometry.h"

#include "runtime/engine.h"
#include "runtime/scene/camera.h"

namespace game {

namespace {
constexpr float kSamePlace = 9.99999944e-11f;  // squared distance under which a tool stood still
}  // namespace

rt::Vec3 pointer_in_world(rt::Engine& e, float depth, rt::Vec3 fallback) {
    rt::Camera* cam = e.main_camera();
    if (!cam) return fallback;
    // The depth is added to the camera's z: a camera at -10 with depth 10 passes 0.
    return cam->screen_to_world(e.input().pointer_position(), e.input().screen_size(),
                                cam->object().position().z + depth);
}

rt::Vec3 keep_in_play_area(rt::Engine& e, const rt::Vec3& at) {
    rt::Camera* cam = e.main_camera();
    return cam ? cam->clamp_to_play_area(at) : at;
}

bool snap_near(const rt::Vec3& a, const rt::Vec3& b) {
    return a.x > b.x - 0.5f && a.y > b.y - 0.5f && a.x < b.x + 0.5f && a.y < b.y + 0.5f;
}

// For contacts at x 0, 1, 2 and 3, the first records 0, the second opens the gate, the third only
// records 2 and the fourth opens it again.
void run_step_gate(const rt::Vec3& here, rt::Vec3& pos, int& recorded, int& stepped) {
    if (recorded == 0) {
        pos = here;
        recorded = 1;
    }
    const rt::Vec3 d = here - pos;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kSamePlace) {
        recorded = 0;
        stepped = 0;
    }
}

}  // namespace game
