#pragma once
// Turns the pointer into press, drag and release calls on the scripts of the collider under it.
#include "runtime/scene/math.h"

namespace rt {

class Engine;
class BoxCollider;
struct Ray;

class Picking {
public:
    explicit Picking(Engine& engine) : engine_(engine) {}
    // Once a frame, after the physics steps.
    void update();
    // The collider nearest the camera under a window point, or nullptr.
    BoxCollider* pick(Vec2 screen) const;
    void clear();

private:
    Engine& engine_;
};

}  // namespace rt
