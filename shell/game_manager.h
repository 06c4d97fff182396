#pragma once
// The game-wide flags: one plain object per process, made on first use, never destroyed and never
// saved (a new process starts with every flag false).

namespace game {

// Which room runs, for the rooms that have a flag of their own (a room names its flag itself,
// Room::flag). Only the level host sets them, all at once as a room begins.
struct RoomFlags {
    bool commode_scene = false;
    bool pipe_scene = false;
    bool bathroom_scene = false;
};

class GameManager {
public:
    static GameManager& Instance();

    bool soundmaster = false;
    bool check_revive = false;
    bool pointsreward = false;
    RoomFlags rooms;
    // A level was finished since the player last pressed Home: the menu opens on the selection.
    bool endlevel = false;

    // A room begins: its flag (none for a room without one) is set and every other cleared.
    void enter_room(bool RoomFlags::*room);

    // Back to a new process's state (tests only).
    static void reset_for_tests();

private:
    GameManager() = default;
    static GameManager* instance;
};

}  // namespace game
