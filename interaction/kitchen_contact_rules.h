#pragma once
// What the kitchen-family rooms add to their contact script (KitchenCollision), registered from
// each room's own files with a rank (interaction/rule_book.h). A rule is chosen by the name of
// the object that carries the script and the tag or the name of the thing it touches:
//  - enter rules act once, when the two first touch; every matching rule acts, in rank order;
//  - stay rules act on a gated contact step (once per movement of the tool): the dirt's alpha
//    drops by `step` while it is at or above `threshold`; below it, `complete` runs instead;
//  - twist-end reports are made by KitchenCollision.backrot, the named completion of a twist.
// The shared actions that the rules are built from are in interaction/kitchen_actions.h.
#include <string_view>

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
    void (*act)(KitchenCollision& self, rt::GameObject& other) = nullptr;

    bool matches(const rt::GameObject& self, const rt::GameObject& other) const;
};

struct KitchenStayRule {
    std::string_view tool;      // name of the object carrying the script
    std::string_view dirt_tag;  // tag of the dirt it rubs
    float threshold = 0;        // the dirt fades while its alpha is at or above this
    float step = 0.01f;         // what one fading step takes off the alpha (not clamped)
    bool fade_child0 = false;   // the dirt's child 0 fades by the same step
    // Once the dirt is below the threshold; `self` is the tool's script.
    void (*complete)(KitchenCollision& self, rt::GameObject& dirt) = nullptr;
};

// Told when a twist ends (KitchenCollision.backrot); `self` is the script that ran it.
using KitchenTwistEnd = void (*)(KitchenCollision& self);

RuleBook<KitchenEnterRule>& kitchen_enter_rules();
RuleBook<KitchenStayRule>& kitchen_stay_rules();
RuleBook<KitchenTwistEnd>& kitchen_twist_ends();

// For a room's static registration.
bool add_kitchen_enter_rule(int rank, KitchenEnterRule rule);
bool add_kitchen_stay_rule(int rank, KitchenStayRule rule);
bool add_kitchen_twist_end(int rank, KitchenTwistEnd report);

}  // namespace game
