#pragma once
// The rooms finished in this run, for the stars on the level selection. Kept in memory only:
// the game stores nothing but the consent.
#include <set>

namespace game {

std::set<int>& finished_rooms();

}  // namespace game

namespace game {

// A parent asked to start afresh: no room shows a star any more.
void forget_finished_rooms();

}  // namespace game
