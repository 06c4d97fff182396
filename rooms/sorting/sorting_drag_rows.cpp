// The toys "gameitem1".."gameitem15" drop onto their pictures "gamehint1".."gamehint15" and are
// collected under "checkminiobj"; the game is told after each.
#include "interaction/kitchen_drag.h"
#include "interaction/kitchen_drag_rules.h"
#include "rooms/sorting/sorting_game.h"

namespace game {

namespace {

void placed(Room& room, KitchenDrag&) {
    room.as<minigame>().checker();
}

[[maybe_unused]] const bool toys = add_kitchen_snap_family<minigame>({.items = "gameitem",
                                                                      .hints = "gamehint",
                                                                      .count = minigame::kToys,
                                                                      .parent = "checkminiobj",
                                                                      .placed = placed});

}  // namespace

}  // namespace game
