#pragma once
// The game-wide flags: one plain object per process, made on first use, never destroyed and never
// saved (a new process starts with every flag false).

namespace game {

class GameManager {
public:
    static GameManager& Instance();

    bool soundmaster = false;
    bool check_revive = false;
    bool pointsreward = false;
    // Which rooms' rows the tool drag controller applies.
    bool commode_scene = false;
    bool pipe_scene = false;
    bool bathroom_scene = false;
    // A level was finished since the player last pressed Home: the menu opens on the selection.
    bool endlevel = false;

    // A room begins: its flag is set and every other room's cleared.
    void enter_room(bool GameManager::*room);

    // Back to a new process's state (tests only).
    static void reset_for_tests();

private:
    GameManager() = default;
    static GameManager* instance;
};

}  // namespace game
