#pragma once
// Blinkers: switch their object between invisible and visible for ever, drawn in white whatever
// tint it had. Each starts its blinking once, on start; deactivating the object ends it for good
// and leaves the alpha as it was.
#include "runtime/script/script.h"

namespace game {

// Conveyor belt: a quick flicker, 0.2 s off and 0.2 s on.
class beltani : public rt::Script {
    RT_COMPONENT(beltani)
public:
    void start() override;
};

// Running water: 0.5 s off and 0.5 s on.
class wateranimation : public rt::Script {
    RT_COMPONENT(wateranimation)
public:
    void start() override;
};

// A twinkle on a sprite: each wait is a new draw between 0 and 1 s, so a group of them never
// falls into step.
class BlinkEffect : public rt::Script {
    RT_COMPONENT(BlinkEffect)
public:
    void start() override;

private:
    float time = 0;  // the wait last drawn
};

// The same twinkle on an interface image.
class blinkimage : public rt::Script {
    RT_COMPONENT(blinkimage)
public:
    void start() override;

private:
    float time = 0;  // the wait last drawn
};

}  // namespace game
