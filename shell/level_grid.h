#pragma once
// Lays out the level buttons ("level1".."level10", the children that exist) in rows across the
// selection panel, each row centred, so a room added later lands in place without a hand-set
// position; a room finished in this run shows its star (the button's child "done").
#include "runtime/script/script.h"

namespace game {

class LevelGrid : public rt::Script {
    RT_COMPONENT(LevelGrid)
public:
    int columns = 5;
    float spacing_x = 3.2f;
    float spacing_y = 3.0f;
    float top_y = 0.5f;  // the first row's centre, under the clouds

    void awake() override;

    static constexpr int kMaxLevels = 10;
};

}  // namespace game
