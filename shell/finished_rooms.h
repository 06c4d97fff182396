#pragma once
// The rooms finished in this run, for the stars on the level selection. Kept in memory only:
// the game stores nothing but the consent.
#include <set>

namespace game {

std::set<int>& finished_rooms();

}  // namespace game
