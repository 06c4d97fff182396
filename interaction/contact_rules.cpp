/*
 * Keeps each rule book in a function-local static, built on the first call, so rooms can register
 * rules whatever order their files initialise in.
 */
#include "interaction/contact_rules.h"

namespace game {

RuleBook<TouchRule>& touch_rules() {
    static RuleBook<TouchRule> book;
    return book;
}

RuleBook<RubRule>& rub_rules() {
    static RuleBook<RubRule> book;
    return book;
}

bool add_touch_rule(int rank, TouchRule rule) {
    touch_rules().add(rank, rule);
    return true;
}

bool add_rub_rule(int rank, RubRule rule) {
    rub_rules().add(rank, rule);
    return true;
}

}  // namespace game
