#pragma once
// A one-shot turn that another script can start on an object: half a second later the object
// turns one of its angles, and the effect removes itself `time` seconds after the turn began.
#include <string>

#include "runtime/script/script.h"

namespace game {

class SlideEffect : public rt::Script {
    RT_COMPONENT(SlideEffect)
public:
    // False while a slide runs; true once its turn has finished before the effect went away.
    static bool isSlideEffectDone;

    SlideEffect() = default;
    SlideEffect(float angle, float time, float speed, std::string axis);

    // The routine, not started: the caller starts it on this script. `axis` is "x", "y" or
    // "z"; any other text turns nothing, though the routine still runs its course.
    rt::Routine slideEffect(float angle, float time, float speed, std::string axis);
    // Reached as the completion of the routine's turn.
    void rotateDone();

private:
    float angle = 0;
    float time = 0;
    float speed = 0;
    std::string axis;
};

}  // namespace game
