#pragma once
// Lays out the level buttons (the children named "level" and a number, as many as the content
// has) in rows across the selection panel, in the order of their numbers, each row centred, so
// a room added later lands in place without a hand-set position; a room finished in this run
// shows its star (the button's child "done").
//
// The rows stay between top_y and bottom_y: when more buttons come than `columns` per row can
// hold there, the rows grow longer and every button, and the spacing, shrink by the same factor,
// so the whole grid keeps the width of `columns` buttons and no two buttons overlap.
#include "runtime/script/script.h"

namespace game {

class LevelGrid : public rt::Script {
    RT_COMPONENT(LevelGrid)
public:
    int columns = 5;
    float spacing_x = 3.2f;
    float spacing_y = 3.0f;
    float top_y = 0.5f;      // the first row's centre, under the clouds
    float bottom_y = -2.5f;  // the lowest a row's centre may be, above the panel's own buttons

    void awake() override;

    struct Layout {
        int per_row = 1;
        float scale = 1;  // of the buttons and of the spacing
    };
    // How `count` buttons are laid out with these settings.
    Layout layout_for(int count) const;
};

}  // namespace game
