#pragma once
// A test script that writes down every contact and pointer call it gets, and can react to one.
#include <functional>
#include <string>
#include <vector>

#include "runtime/physics/box_collider.h"
#include "runtime/script/script.h"

namespace rt::testing {

class Recorder : public Script {
    RT_COMPONENT(Recorder)
public:
    // "enter:other", "stay:other", "exit:other", "start2d:other", "down", "drag", "up"; other is
    // the name of the object whose collider came with the call.
    std::vector<std::string> calls;
    std::vector<BoxCollider*> colliders;  // the collider of each contact call
    // Runs after each call is written down.
    std::function<void(Recorder&, const std::string& what, BoxCollider* other)> react;

    void on_contact_enter(BoxCollider& other) override { note("enter", &other); }
    void on_contact_stay(BoxCollider& other) override { note("stay", &other); }
    void on_contact_exit(BoxCollider& other) override { note("exit", &other); }
    void on_collision_start_2d(BoxCollider& other) override { note("start2d", &other); }
    void on_pointer_down() override { note("down", nullptr); }
    void on_pointer_drag() override { note("drag", nullptr); }
    void on_pointer_up() override { note("up", nullptr); }

    int count(const std::string& call) const;

private:
    void note(const std::string& what, BoxCollider* other);
};

}  // namespace rt::testing
