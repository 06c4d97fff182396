/*
 * Holds one book of touch rules and one of rub rules, which the add functions fill under a room's
 * name and the contact script reads. Each book gets a test that describes two clashing rules, or
 * returns empty text when they can stand together.
 */
#include "interaction/contact_rules.h"

#include <string>

namespace game {

namespace {
std::string same_pair(std::string_view me, std::string_view them) {
    return std::string(me) + " on " + std::string(them);
}
}  // namespace

RuleBook<TouchRule>& touch_rules() {
    // Built on first use, so another file's static initialiser can register a rule whatever the
    // initialisation order.
    static RuleBook<TouchRule> book(
        "touch rules", [](const TouchRule& a, const TouchRule& b) -> std::string {
            if (a.me != b.me || a.their_tag != b.their_tag) return {};
            return same_pair(a.me, a.their_tag) + " and " + same_pair(b.me, b.their_tag);
        });
    return book;
}

RuleBook<RubRule>& rub_rules() {
    static RuleBook<RubRule> book(
        "rub rules", [](const RubRule& a, const RubRule& b) -> std::string {
            if (a.tool != b.tool || a.dirt_tag != b.dirt_tag) return {};
            return same_pair(a.tool, a.dirt_tag) + " and " + same_pair(b.tool, b.dirt_tag);
        });
    return book;
}

bool add_touch_rule(std::string_view room, TouchRule rule) {
    return register_rule(touch_rules(), room, rule);
}

bool add_rub_rule(std::string_view room, RubRule rule) {
    return register_rule(rub_rules(), room, rule);
}

}  // namespace game
