#pragma once
// Content that one level root shows in only some of the level numbers it serves (the cafe is
// levels 7 and 8, with more on the floor in 8 and a different last phase): the object switches
// itself off when it wakes in a level not listed, so none of its scripts ever wake.
#include <vector>

#include "runtime/script/script.h"

namespace game {

class LevelOnly : public rt::Script {
    RT_COMPONENT(LevelOnly)
public:
    std::vector<int> levels;  // the level numbers (UI.level) that show the object

    void awake() override;

    bool shown_in(int level) const;
};

}  // namespace game
