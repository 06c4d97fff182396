#pragma once
// What the kitchen-family rooms add to their contact script (KitchenCollision), registered from
// each room's own files for that room (interaction/rule_book.h). A rule is chosen, among the
// rules of the room the script's object is in, by the name of the object that carries the script
// and the tag or the name of the thing it touches (two rules of a room with the same choice are
// refused at start-up):
//  - enter rules act once, when the two first touch; every matching rule acts, in the order added;
//  - stay rules act on a gated contact step (once per movement of the tool): the dirt's alpha
//    drops by `step` while it is at or above `threshold`; below it, `complete` runs instead;
//  - twist-end reports are made by KitchenCollision.backrot, the named completion of a twist.
// The shared actions that the rules are built from are in interaction/kitchen_actions.h.
#include <string_view>

#include "interaction/room.h"
#include "interaction/rule_book.h"

namespace rt {
class GameObject;
}

namespace game {

class KitchenCollision;

struct KitchenEnterRule {
    std::string_view me;          // name of the object carrying the script
    std::string_view their_tag;   // the other's tag; when empty, `their_name` decides
    std::string_view their_name;  // the other's name
    void (*act)(Room& room, KitchenCollision& self, rt::GameObject& other) = nullptr;

    bool matches(const rt::GameObject& self, const rt::GameObject& other) const;
};

struct KitchenStayRule {
    std::string_view tool;      // name of the object carrying the script
    std::string_view dirt_tag;  // tag of the dirt it rubs
    float threshold = 0;        // the dirt fades while its alpha is at or above this
    float step = 0.01f;         // what one fading step takes off the alpha (not clamped)
    bool fade_child0 = false;   // the dirt's child 0 fades by the same step
    // Once the dirt is below the threshold; `self` is the tool's script.
    void (*complete)(Room& room, KitchenCollision& self, rt::GameObject& dirt) = nullptr;
};

// Told when a twist ends (KitchenCollision.backrot); `self` is the script that ran it.
using KitchenTwistEnd = void (*)(Room& room, KitchenCollision& self);

RuleBook<KitchenEnterRule>& kitchen_enter_rules();
RuleBook<KitchenStayRule>& kitchen_stay_rules();
RuleBook<KitchenTwistEnd>& kitchen_twist_ends();

// For a room's static registration: `add_kitchen_enter_rule<Kitchen>({...})`.
bool add_kitchen_enter_rule(std::string_view room, KitchenEnterRule rule);
bool add_kitchen_stay_rule(std::string_view room, KitchenStayRule rule);
bool add_kitchen_twist_end(std::string_view room, KitchenTwistEnd report);
template <class R>
bool add_kitchen_enter_rule(KitchenEnterRule rule) {
    return add_kitchen_enter_rule(R::static_info().name, rule);
}
template <class R>
bool add_kitchen_stay_rule(KitchenStayRule rule) {
    return add_kitchen_stay_rule(R::static_info().name, rule);
}
template <class R>
bool add_kitchen_twist_end(KitchenTwistEnd report) {
    return add_kitchen_twist_end(R::static_info().name, report);
}

}  // namespace game
