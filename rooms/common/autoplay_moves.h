#pragma once
// What the rooms' built-in players share: reading whether a thing can be used now, and the rub
// that goes on until a dirt spot counts as cleaned. Only reads the scene; never calls a script.
#include <string>

#include "interaction/room.h"
#include "runtime/automation/autoplay_strategy.h"

namespace rt {
class Engine;
class GameObject;
}  // namespace rt

namespace game {

// The room that runs now, as the level host knows it; null before a level has begun.
Room* room_in_play(rt::Engine& e);
// The same when it is a room of class R.
template <class R>
R* room_in_play(rt::Engine& e) {
    return dynamic_cast<R*>(room_in_play(e));
}

// An enabled box collider on the object.
bool live_collider(const rt::GameObject* o);
// Draggable now (either drag controller and a live collider), and not on its way somewhere.
bool ready_to_drag(rt::Engine& e, rt::GameObject* o);
// A tap button that is on, started and not in the middle of a press.
bool tappable(rt::GameObject* o);
// Queues a drag of the next loose garbage item (tag "garbage", not yet in the bin) onto the bin.
void drag_garbage_into(rt::automation::AutoplayContext& ctx, const char* bin_name);
// Queues a rub of the tool over the dirt that ends once the dirt has lost its collider.
void rub_until_cleaned(rt::automation::AutoplayContext& ctx, rt::GameObject& tool,
                       rt::GameObject& dirt);
// Queues a rub of the tool over the first dirt with the tag that can still be touched; the dirt
// chosen, or null when none is left.
rt::GameObject* rub_next_dirt(rt::automation::AutoplayContext& ctx, rt::GameObject& tool,
                              const std::string& dirt_tag);
// Queues a tap on the named button, and a short pause, when it can be tapped now.
bool tap_if_ready(rt::automation::AutoplayContext& ctx, const std::string& name);

}  // namespace game
