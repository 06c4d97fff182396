#pragma once
// Giving and taking draggability. An object is draggable while it carries a drag controller and
// its box collider; both go together, at the end of the frame, so a handler that takes them away
// from the object it is handling still runs to its end.
#include "runtime/physics/box_collider.h"
#include "runtime/scene/game_object.h"

namespace game {

template <class Controller>
void remove_drag(rt::GameObject* o) {
    if (!o) return;
    if (auto* d = o->get<Controller>()) o->remove(d);
    if (auto* box = o->get<rt::BoxCollider>()) o->remove(box);
}

// One controller at a time: a second would move the object twice per drag frame.
template <class Controller>
Controller* add_drag(rt::GameObject* o) {
    if (!o) return nullptr;
    if (auto* d = o->get<Controller>()) return d;
    return o->add<Controller>();
}

// The controller and the effect that shows the child the thing may now be used.
template <class Controller, class Effect>
void make_draggable(rt::GameObject* o) {
    if (!o) return;
    add_drag<Controller>(o);
    if (!o->get<Effect>()) o->add<Effect>();
}

}  // namespace game
