#pragma once
// Where the pointer goes for an object: the centre of its box collider (what picking hits), or
// its position when it has none; and the way from world points to window pixels.
#include <optional>

#include "runtime/scene/game_object.h"
#include "runtime/scene/math.h"

namespace rt {
class Engine;
}

namespace rt::automation {

// An object to aim at, or a fixed world point.
struct Aim {
    ObjectHandle object;
    Vec3 point;
    bool is_object = false;

    static Aim at(GameObject* o) { return {ObjectHandle(o), {}, true}; }
    static Aim at(Vec3 p) { return {{}, p, false}; }
    // The world point now; nothing once the object is gone.
    std::optional<Vec3> world() const;
};

Vec3 aim_point(const GameObject& o);
// The part of a tool that touches: its first child with a trigger box collider, else the tool
// itself.
GameObject& contact_part(GameObject& tool);
// Half the width of an object's box collider in world units, or 0.
float half_width(const GameObject& o);

// Window pixels of a world point through the main camera; nothing without a camera.
std::optional<Vec2> to_screen(Engine& engine, const Vec3& world);
// Whether a window point lies inside the camera's play area.
bool on_screen(Engine& engine, Vec2 screen);

}  // namespace rt::automation
