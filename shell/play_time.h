#pragma once
// The gentle play-time limit. Time counts while the game is shown and a room or the menu runs
// (a hidden page or a minimised window gives no frames; a long gap between two frames is not
// counted). Once the limit is reached the room being played is finished, never cut off; after
// its celebration the break begins, and it lasts as long as the limit: a launch within that
// time comes back to the break. Only a grown-up ends it early, through the gate.
#include <functional>

#include "runtime/script/script.h"

namespace rt {
class Engine;
}

namespace game {

inline constexpr const char* kBreakStartedKey = "break_started";  // seconds since 1970, UTC

// The limit in force: --play-limit, else the parents' corner's choice; 0 for none.
int play_limit_in_force(rt::Engine& engine);
double played_seconds();
bool time_is_up(rt::Engine& engine);

// When the time is up, starts the break (kept in the store) and says so.
bool begin_break_if_due(rt::Engine& engine);
// Whether a break began less than the limit ago.
bool in_break(rt::Engine& engine);
// A grown-up ended the break, or it is over: play time starts again from nothing.
void end_break(rt::Engine& engine);

// The wall clock, in seconds since 1970; tests set their own.
using WallClock = std::function<long long()>;
void set_wall_clock(WallClock clock);
void reset_play_time_for_tests();

// Counts the play time; one lives from the consent screen on, across every scene load.
class PlayClock : public rt::Script {
    RT_COMPONENT(PlayClock)
public:
    void awake() override;
    void update() override;

    static rt::Handle<PlayClock> instance;
};

}  // namespace game
