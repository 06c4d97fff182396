#pragma once
// Turns the pointer into press, drag and release calls on the scripts of the collider under it.
//
// A press goes to the live collider nearest the camera under the pointer (triggers too): the
// smallest hit distance, then the higher sprite drawing order, then the later-made collider. Its
// object's scripts get on_pointer_down on the press frame, on_pointer_drag on every later frame
// while the pointer is held, and on_pointer_up on the release frame wherever the pointer is. Only
// the scripts told of the press hear the rest of it, and a script that is removed, disabled or
// whose object goes inactive or is destroyed hears nothing more of it (it is dropped from the
// press, so switching it back on does not bring it back).
#include <vector>

#include "runtime/physics/raycast.h"
#include "runtime/scene/handle.h"
#include "runtime/scene/math.h"

namespace rt {

class Engine;
class BoxCollider;
class Camera;
class Script;

class Picking {
public:
    explicit Picking(Engine& engine) : engine_(engine) {}
    // Once a frame, before the physics steps: what a drag moves touches in the same frame.
    void update();
    // The collider a press at a window point goes to, through the main camera or the one given;
    // nullptr when there is none.
    BoxCollider* pick(Vec2 screen) const;
    BoxCollider* pick(Vec2 screen, const Camera& camera) const;
    // Among the live colliders that the ray meets, the one a press goes to, or nullptr.
    BoxCollider* pick(const Ray& ray) const;
    // Whether a window point lies over the collider through the camera, whatever is in front of
    // it: a press that slid off its collider and back on.
    bool over(const BoxCollider& collider, Vec2 screen, const Camera& camera) const;
    // Forgets the press in progress without telling anyone (scene loads).
    void clear();

    bool pressing() const { return !pressed_.empty(); }

private:
    void press();
    void drag();
    void release();
    // A script that went away during the press stays away until the next press.
    void drop_unreachable();

    Engine& engine_;
    std::vector<Handle<Script>> pressed_;
    std::vector<Handle<Script>> telling_;
    mutable std::vector<Hit> hits_;
};

}  // namespace rt
