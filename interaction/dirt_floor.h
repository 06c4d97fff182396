#pragma once
// Keeps a dirt spot in sight until it is counted. The rub rule fades the dirt's alpha one step
// per contact and counts it only on the contact after the alpha went below 0; drawn plainly, the
// last steps would be invisible and the child would move on from a spot the room still waits
// for. So the spot is drawn fading from its first alpha down to `floor`, never below, until it
// is counted (alpha below 0 and its box collider gone); then it vanishes with a small sparkle
// (the play scene's "dirtsparkle"). Only the drawing changes: the alpha the rules and tests
// read is left alone.
#include "runtime/script/script.h"

namespace game {

class DirtFloor : public rt::Script {
    RT_COMPONENT(DirtFloor)
public:
    float floor = 0.3f;
    // Something that fades in step with the spot (the toilet's foam), kept in sight with it.
    rt::ObjectHandle along;

    void update() override;

    bool counted() const { return counted_; }

private:
    void sparkle();
    void draw_at_least(float alpha);

    float first_alpha_ = 0;
    bool counted_ = false;
};

}  // namespace game
