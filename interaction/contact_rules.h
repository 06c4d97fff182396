#pragma once
// What the rooms add to the cleaning contact script (CollisionScript), registered from each
// room's own files for that room (interaction/rule_book.h). A rule is chosen by the name of the
// object that carries the script and the tag of the thing it touches, among the rules of the room
// that the object is in:
//  - touch rules act once, when the two first touch (a bin parks garbage, the shampoo sprays);
//  - rub rules act on every gated contact step: the dirt fades one step at a time and, once it
//    is cleaned, the rule reports to its room, then the random cue plays at the dirt.
// Two rules of one room for the same name and tag are refused at start-up.
#include <string_view>

#include "interaction/room.h"
#include "interaction/rule_book.h"

namespace rt {
class GameObject;
}

namespace game {

class CollisionScript;

struct TouchRule {
    std::string_view me;         // name of the object carrying the script
    std::string_view their_tag;  // tag of the other
    void (*act)(Room& room, CollisionScript& self, rt::GameObject& them);
};

struct RubRule {
    std::string_view tool;      // name of the object carrying the script
    std::string_view dirt_tag;  // tag of the dirt it cleans
    int shrink_child;           // the child of the dirt hidden (scaled to 0) once it is cleaned
    bool fade_foam;             // the dirt's child 0 (its foam) fades with it
    // Told once the dirt is cleaned; `rubbing` is the object that carries the script.
    void (*report)(Room& room, rt::GameObject& rubbing);
};

RuleBook<TouchRule>& touch_rules();
RuleBook<RubRule>& rub_rules();

// For a room's static registration: `add_touch_rule<Bathroom>({...})`.
bool add_touch_rule(std::string_view room, TouchRule rule);
bool add_rub_rule(std::string_view room, RubRule rule);
template <class R>
bool add_touch_rule(TouchRule rule) {
    return add_touch_rule(R::static_info().name, rule);
}
template <class R>
bool add_rub_rule(RubRule rule) {
    return add_rub_rule(R::static_info().name, rule);
}

}  // namespace game
