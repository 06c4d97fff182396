/*
 * Turns an object or a fixed point into a world point and that into window pixels, with the box
 * collider as the measure of where an object is and how wide it is. World points are computed on
 * each call, so they follow a moving object.
 */
#include "runtime/automation/aim.h"

#include <cmath>

#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"

namespace rt::automation {

std::optional<Vec3> Aim::world() const {
    if (!is_object) return point;
    if (GameObject* o = object.get()) return aim_point(*o);
    return std::nullopt;
}

Vec3 aim_point(const GameObject& o) {
    // The offset is in the object's own space, so the full matrix is needed to carry its scale,
    // rotation and position.
    if (const BoxCollider* b = o.get<BoxCollider>()) return o.world_matrix().apply(b->offset);
    return o.position();
}

GameObject& contact_part(GameObject& tool) {
    // A solid child is a handle to hold the tool by, not what touches.
    for (GameObject* c : tool.children())
        if (const BoxCollider* b = c->get<BoxCollider>(); b && b->trigger) return *c;
    return tool;
}

float half_width(const GameObject& o) {
    const BoxCollider* b = o.get<BoxCollider>();
    if (!b) return 0;
    // Transformed as a direction, which leaves position out. A size.x of 2 scaled by 1.5 and
    // turned by 90 degrees gives about (0, 3), hence a half width of 1.5.
    const Vec3 across = o.world_matrix().apply_vector({b->size.x, 0, 0});
    return std::hypot(across.x, across.y) / 2;
}

std::optional<Vec2> to_screen(Engine& engine, const Vec3& world) {
    Camera* camera = engine.main_camera();
    if (!camera) return std::nullopt;
    return camera->world_to_screen(world, engine.input().screen_size());
}

bool on_screen(Engine& engine, Vec2 p) {
    Camera* camera = engine.main_camera();
    if (!camera) return false;
    const Viewport v = camera->viewport(engine.input().screen_size());
    // Points on the border count as inside.
    return p.x >= v.x && p.x <= v.x + v.width && p.y >= v.y && p.y <= v.y + v.height;
}

}  // namespace rt::automation
