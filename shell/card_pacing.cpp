/*
 * Grants or refuses a card by play time; a granted offer starts no gap until shown is called.
 */
#include "shell/card_pacing.h"

namespace game {

bool CardPacing::offer(double play_seconds) {
    ++rooms_asked_;
    if (rules_.skip_first_room && rooms_asked_ == 1) return false;
    return !any_shown_ || play_seconds - last_shown_ >= rules_.min_gap_seconds;
}

void CardPacing::shown(double play_seconds) {
    any_shown_ = true;
    last_shown_ = play_seconds;
}

}  // namespace game
