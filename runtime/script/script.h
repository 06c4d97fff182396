#pragma once
// The base class of the game's scripts: lifecycle hooks, contact and pointer handlers, named
// calls, delayed calls and routines.
#include <string>
#include <vector>

#include "runtime/scene/component.h"
#include "runtime/scene/game_object.h"
#include "runtime/script/arg.h"
#include "runtime/script/class_builder.h"
#include "runtime/script/named_call.h"
#include "runtime/time/routine.h"
#include "runtime/time/scheduler.h"

namespace rt {

class BoxCollider;

class Script : public Component {
public:
    bool is_script() const override { return true; }
    bool started() const { return started_; }

    // Hooks. awake: once, when the script is first on an active object (for a scene file, after the
    // whole file is read). start: once, on the first frame after that while enabled. update: every
    // frame after start while enabled and active. on_stop: once, when the script is destroyed.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_stop() {}

    // Contacts of this object's colliders, told after each physics step (docs/physics.md): enter
    // on the step a pair starts to overlap, stay on each later one, exit on the first step that
    // no longer finds it. A collider that stops taking part ends its contacts with no exit.
    virtual void on_contact_enter(BoxCollider& /*other*/) {}
    virtual void on_contact_stay(BoxCollider& /*other*/) {}
    virtual void on_contact_exit(BoxCollider& /*other*/) {}
    // A 2D body of this object started touching another collider (after its enter).
    virtual void on_collision_start_2d(BoxCollider& /*other*/) {}
    // The pointer pressed this object's collider, is held after such a press, was released.
    virtual void on_pointer_down() {}
    virtual void on_pointer_drag() {}
    virtual void on_pointer_up() {}

    // Calls one of this script's own methods by name; unknown names do nothing.
    bool call_own(const std::string& method, const Arg& arg = {});

    // Delayed named calls on this script.
    void invoke(const std::string& method, float delay_seconds);
    void cancel_invoke(const std::string& method);
    void cancel_invokes();
    bool is_invoking(const std::string& method) const;

    // Routines owned by this script.
    Scheduler::RoutineId start_routine(Routine routine);
    void stop_routine(Scheduler::RoutineId id);
    void stop_routines();

    // Handy lookups and services, all through the engine.
    GameObject* find(const std::string& name) const;
    GameObject* find_with_tag(const std::string& tag) const;
    std::vector<GameObject*> find_all_with_tag(const std::string& tag) const;
    void destroy(GameObject* object) const;

protected:
    void on_awake() override;
    void on_reactivated() override;
    void on_deactivated() override;
    void on_destroyed() override;
    void on_enabled_changed() override;

private:
    friend class Scene;
    bool started_ = false;
};

}  // namespace rt
