#pragma once
// The sorting game: the child puts toys on their faded pictures on the shelf. Eight can be
// dragged from the start; the eighth in place sends `mover` sliding in with seven more, which
// become draggable once it has arrived; the fifteenth ends the game. The room counts nothing
// itself: progress is how many toys the collector "checkminiobj" holds.
#include "interaction/room.h"

namespace game {

class minigame : public Room {
    RT_COMPONENT(minigame)
public:
    rt::ObjectHandle mover;  // slides in with the second batch

    void start() override;

    void checker();
    void adddrags();
    void endscene();

    // The toys that ride in with `mover` and become draggable when it arrives.
    static constexpr int kSecondBatch[] = {3, 4, 5, 6, 7, 8, 11};
    static constexpr int kToys = 15;

private:
    bool checkit = false;
};

}  // namespace game
