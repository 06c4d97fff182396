/*
 * Holds the kitchen family's three rule books and decides when two rules of a room clash. Each
 * book is a static inside its function, built on first use, so rooms can register during static
 * initialisation whatever order their files are initialised in. The clash tests return a text
 * naming both rules, or an empty string when the rules can stand together.
 */
#include "interaction/kitchen_contact_rules.h"

#include <string>

#include "runtime/scene/game_object.h"

namespace game {

bool KitchenEnterRule::matches(const rt::GameObject& self, const rt::GameObject& other) const {
    if (self.name() != me) return false;
    // A filled tag decides alone: their_name is then ignored, even if it differs from the other's
    // name.
    return their_tag.empty() ? other.name() == their_name : other.tag() == their_tag;
}

namespace {
std::string pair_of(std::string_view me, std::string_view other) {
    return std::string(me) + " on " + std::string(other);
}
// For the clash message: me "bin" with tag "peel" reads "bin on tag peel", with name "peel" just
// "bin on peel".
std::string pair_of(const KitchenEnterRule& r) {
    return r.their_tag.empty() ? pair_of(r.me, r.their_name)
                               : pair_of(r.me, "tag " + std::string(r.their_tag));
}
}  // namespace

RuleBook<KitchenEnterRule>& kitchen_enter_rules() {
    static RuleBook<KitchenEnterRule> book(
        "enter rules", [](const KitchenEnterRule& a, const KitchenEnterRule& b) -> std::string {
            // Follows matches: names count only when both tags are empty. A tag rule and a name
            // rule never clash here, although one object may fit both; then both act.
            const bool same = a.me == b.me && a.their_tag == b.their_tag &&
                              (!a.their_tag.empty() || a.their_name == b.their_name);
            return same ? pair_of(a) + " and " + pair_of(b) : std::string();
        });
    return book;
}

RuleBook<KitchenStayRule>& kitchen_stay_rules() {
    static RuleBook<KitchenStayRule> book(
        "stay rules", [](const KitchenStayRule& a, const KitchenStayRule& b) -> std::string {
            if (a.tool != b.tool || a.dirt_tag != b.dirt_tag) return {};
            return pair_of(a.tool, a.dirt_tag) + " and " + pair_of(b.tool, b.dirt_tag);
        });
    return book;
}

RuleBook<KitchenTwistEnd>& kitchen_twist_ends() {
    // No clash test is given, as a report has no tool or target to compare.
    static RuleBook<KitchenTwistEnd> book("twist-end reports");
    return book;
}

bool add_kitchen_enter_rule(std::string_view room, KitchenEnterRule rule) {
    return register_rule(kitchen_enter_rules(), room, rule);
}

bool add_kitchen_stay_rule(std::string_view room, KitchenStayRule rule) {
    return register_rule(kitchen_stay_rules(), room, rule);
}

bool add_kitchen_twist_end(std::string_view room, KitchenTwistEnd report) {
    return register_rule(kitchen_twist_ends(), room, report);
}

}  // namespace game
