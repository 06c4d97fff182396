#pragma once
// The sound of running water, on the water itself: while the water moves (a tween fills or
// drains it) its looping clip plays, rising in and sinking out instead of starting and stopping
// with an edge, and it stops when the water stops. A tap pressed again while the water runs
// does not start a second copy.
#include "runtime/script/script.h"

namespace game {

class FlowSound : public rt::Script {
    RT_COMPONENT(FlowSound)
public:
    float fadeIn = 0.4f;   // seconds
    float fadeOut = 0.8f;  // seconds
    // How long the water must stand still before the sound goes (a pump's strokes leave short
    // pauses between them).
    float settle = 0.3f;

    void update() override;
    void on_stop() override;

    bool flowing() const { return playing_; }

private:
    bool playing_ = false;
    double still_since_ = -1;
};

}  // namespace game
