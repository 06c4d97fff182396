/*
 * Adds a picture-sized press area to a tool and forwards presses on it to the tool's own scripts.
 * add_grip builds the child, update ties its collider to the tool's, and the pointer handlers pass
 * each event to the scripts recorded at press time. That record lasts from press to release.
 */
#include "interaction/grip.h"

#include <cmath>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/script_calls.h"

namespace game {

namespace {
constexpr const char* kGripName = "grip";

bool covers_picture(const rt::BoxCollider& box, const rt::SpriteRenderer& sprite) {
    // The slack applies to size and offset alike: for a picture 2 wide, a centred box 1.9 wide
    // counts as covering it, one 1.8 wide does not.
    constexpr float kSlack = 0.15f;
    return box.size.x + kSlack >= sprite.size.x && box.size.y + kSlack >= sprite.size.y &&
           std::abs(box.offset.x) <= kSlack && std::abs(box.offset.y) <= kSlack;
}
}  // namespace

RT_REGISTER(Grip) {}

void add_grip(rt::GameObject& tool) {
    auto* sprite = tool.get<rt::SpriteRenderer>();
    auto* own = tool.get<rt::BoxCollider>();
    if (!sprite || !own || covers_picture(*own, *sprite)) return;
    // An existing grip ends the call, so adding a second controller to the tool later cannot stack
    // press areas.
    for (rt::GameObject* c : tool.children())
        if (c->name() == kGripName) return;
    rt::GameObject* grip = tool.scene().create(kGripName, &tool);
    grip->set_local_position({0, 0, 0});
    auto* box = grip->add<rt::BoxCollider>();
    box->size = {sprite->size.x, sprite->size.y, own->size.z};
    grip->add<Grip>();
}

void Grip::update() {
    rt::GameObject* tool = object().parent();
    auto* own = tool ? tool->get<rt::BoxCollider>() : nullptr;
    // Once the tool loses its collider, the grip stops taking presses too.
    if (auto* box = object().get<rt::BoxCollider>()) box->set_enabled(own && own->live());
}

template <class F>
void Grip::tell_pressed(F handler) {
    // Iterates over a copy, since a handler could lead back here and change pressed_. A script
    // destroyed or made unreachable since the press is skipped.
    const auto told = pressed_;
    for (const auto& h : told)
        if (rt::Script* s = h.get(); s && rt::reachable(*s)) handler(*s);
}

void Grip::on_pointer_down() {
    pressed_.clear();
    if (rt::GameObject* tool = object().parent())
        for (rt::Script* s : tool->get_all<rt::Script>())
            if (rt::reachable(*s)) pressed_.emplace_back(s);
    tell_pressed([](rt::Script& s) { s.on_pointer_down(); });
}

void Grip::on_pointer_drag() {
    tell_pressed([](rt::Script& s) { s.on_pointer_drag(); });
}

void Grip::on_pointer_up() {
    tell_pressed([](rt::Script& s) { s.on_pointer_up(); });
    pressed_.clear();
}

}  // namespace game
