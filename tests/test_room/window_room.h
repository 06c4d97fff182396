#pragma once
// A room that exists only in the tests, to prove that a room is one unit: a window to wipe with
// a duster, two smudges, a celebration. It is written the way docs/rooms.md says a room is
// written, and it names its tool and its dirt as the bathroom does ("duster", "walldust"), which
// must not bring the bathroom's rules into it. Level 11, from the test's assets overlay.
#include <vector>

#include "interaction/room.h"

namespace game::testing {

class WindowRoom : public Room {
    RT_COMPONENT(WindowRoom)
public:
    int wiped = 0;                           // smudges wiped clean so far
    std::vector<rt::ObjectHandle> respawns;  // the smudges whose hints the duster shows

    static constexpr int kSmudges = 2;

    void start() override;
    // A smudge was wiped clean; the last one starts the celebration.
    void smudge_wiped();
};

}  // namespace game::testing
