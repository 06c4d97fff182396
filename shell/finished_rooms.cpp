#include "shell/finished_rooms.h"

namespace game {

std::set<int>& finished_rooms() {
    static std::set<int> rooms;
    return rooms;
}

}  // namespace game

namespace game {

void forget_finished_rooms() {
    finished_rooms().clear();
}

}  // namespace game
