#include "shell/game_manager.h"

#include "runtime/script/class_builder.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (!instance) instance = new GameManager();  // lives for the whole process, on purpose
    return *instance;
}

void GameManager::enter_room(bool RoomFlags::*room) {
    rooms = RoomFlags();
    if (room) rooms.*room = true;
}

void GameManager::reset_for_tests() {
    Instance() = GameManager();
}

}  // namespace game

namespace game {

// The flags, readable by name for scenario checks and the state dump.
RT_REGISTER_GLOBAL(GameManager) {
    GameManager& g = GameManager::Instance();
    c.static_field("soundmaster", &g.soundmaster);
    c.static_field("check_revive", &g.check_revive);
    c.static_field("pointsreward", &g.pointsreward);
    c.static_field("commode_scene", &g.rooms.commode_scene);
    c.static_field("pipe_scene", &g.rooms.pipe_scene);
    c.static_field("bathroom_scene", &g.rooms.bathroom_scene);
    c.static_field("endlevel", &g.endlevel);
}

}  // namespace game
