#pragma once
// When the child has not touched the screen for a while and the room waits for a gesture, a
// translucent hand ("idlehand") shows it: it presses the thing to use and glides to where it
// goes, or taps what should be tapped, then fades. Any touch hides it at once. The gesture is
// the one the room's built-in player would make next, thought into a scratch queue that never
// runs: the hint only draws, sends no input and draws no random numbers.
#include <memory>

#include "runtime/automation/actions.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/script/script.h"

namespace game {

class IdleHint : public rt::Script {
    RT_COMPONENT(IdleHint)
public:
    rt::ObjectHandle hand;
    float alpha = 0.8f;  // the hand at its most visible
    // Where the fingertip is, from the hand's centre, in world units.
    float tip_x = -0.17f, tip_y = 0.72f;

    void start() override;
    void update() override;

    // One showing of the gesture, then a pause before it shows again (game seconds).
    static constexpr double kCycleSeconds = 3.4;
    // While the room's player has no gesture to show (something is still moving), it is asked
    // again this often rather than every frame.
    static constexpr double kRetrySeconds = 0.25;

private:
    bool next_gesture();
    void show(double t);
    void place(rt::Vec3 fingertip, float scale, float visible);
    void hide();

    double last_touch_ = 0;
    double cycle_started_ = -1;
    double ask_again_at_ = -1;
    rt::automation::GestureSketch gesture_;
    // The room's player and the scratch queue it thinks into, kept between askings while it
    // queues nothing, so a child who waits costs no allocation a frame; a player that queued
    // something would believe it had done it, and is made fresh for the next asking.
    std::unique_ptr<rt::automation::AutoplayStrategy> player_;
    rt::automation::ActionQueue scratch_;
};

}  // namespace game
