#include "shell/game_manager.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (!instance) instance = new GameManager();  // lives for the whole process, on purpose
    return *instance;
}

void GameManager::reset_for_tests() { Instance() = GameManager(); }

}  // namespace game
