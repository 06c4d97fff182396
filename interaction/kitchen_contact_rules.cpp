/*
 * Holds the three rule books that rooms fill during static registration and KitchenCollision reads
 * on contact.
 */
#include "interaction/kitchen_contact_rules.h"

#include "runtime/scene/game_object.h"

namespace game {

bool KitchenEnterRule::matches(const rt::GameObject& self, const rt::GameObject& other) const {
    if (self.name() != me) return false;
    // A non-empty tag decides alone; their_name is then ignored.
    return their_tag.empty() ? other.name() == their_name : other.tag() == their_tag;
}

RuleBook<KitchenEnterRule>& kitchen_enter_rules() {
    // Built on first use, so a room's static initialiser can register before this file's own
    // statics exist. Rules hold string views, so their text must outlive the book.
    static RuleBook<KitchenEnterRule> book;
    return book;
}

RuleBook<KitchenStayRule>& kitchen_stay_rules() {
    static RuleBook<KitchenStayRule> book;
    return book;
}

RuleBook<KitchenTwistEnd>& kitchen_twist_ends() {
    static RuleBook<KitchenTwistEnd> book;
    return book;
}

bool add_kitchen_enter_rule(int rank, KitchenEnterRule rule) {
    kitchen_enter_rules().add(rank, rule);
    return true;
}

bool add_kitchen_stay_rule(int rank, KitchenStayRule rule) {
    kitchen_stay_rules().add(rank, rule);
    return true;
}

bool add_kitchen_twist_end(int rank, KitchenTwistEnd report) {
    kitchen_twist_ends().add(rank, report);
    return true;
}

}  // namespace game
