#pragma once
// Tiny scripts that give an object a life of its own: when it starts, each starts one tween on
// its own object (some after a small tilt) and never touches it again.
#include "runtime/script/script.h"

namespace game {

#define GAME_LOOPING_EFFECT(Name)    \
    class Name : public rt::Script { \
        RT_COMPONENT(Name)           \
    public:                          \
        void start() override;       \
    };

GAME_LOOPING_EFFECT(LoopRotate)        // endless spin
GAME_LOOPING_EFFECT(Rotation)          // one slow turn of about twelve minutes
GAME_LOOPING_EFFECT(charac)            // gentle sway
GAME_LOOPING_EFFECT(myeffect)          // small wobble
GAME_LOOPING_EFFECT(ButtonEffect)      // wobble
GAME_LOOPING_EFFECT(RightarrowEffect)  // points left and back
GAME_LOOPING_EFFECT(LeftArrowEffect)   // points right and back
GAME_LOOPING_EFFECT(DownArrowEffect)   // points down and back
GAME_LOOPING_EFFECT(ArrowEffect)       // breathes in x
GAME_LOOPING_EFFECT(ScaleBtnEffect)    // pulses
GAME_LOOPING_EFFECT(waterani)          // bobs

#undef GAME_LOOPING_EFFECT

// No behaviour at all.
class EmptyScript : public rt::Script {
    RT_COMPONENT(EmptyScript)
};

}  // namespace game
