#pragma once
// The wrench's contact: the first touch of a leaking pipe takes the wrench out of the hand, sets
// it on the pipe's fitting point and lets the room rock it there. Any object the wrench's box
// reaches counts as a pipe: the level keeps everything else out of its way.
#include "runtime/script/script.h"

namespace game {

class PipeCollision : public rt::Script {
    RT_COMPONENT(PipeCollision)
public:
    void on_contact_enter(rt::BoxCollider& other) override;

    // The touched pipe's children: where the wrench works, its water, its hint.
    static constexpr int kFittingChild = 0, kWaterChild = 1, kHintChild = 2;
};

}  // namespace game
