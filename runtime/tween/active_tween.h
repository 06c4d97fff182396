#pragma once
// One running tween: a wait for the delay, then legs, each a timed step that hands the time left
// over at its end to whatever comes next.
#include "runtime/tween/tween.h"

namespace rt {

// A stretch of time to be spent: the delay or one leg.
struct TimedStep {
    double duration = 0;
    double elapsed = 0;

    // Spends time out of `remaining`. True when the step has ended; `remaining` then holds what
    // was left over.
    bool step(double& remaining);
    double progress() const { return duration > 0 ? elapsed / duration : 1; }
};

class ActiveTween {
public:
    enum class State { Running, Paused, Finished };

    ActiveTween(GameObject& object, TweenKind kind, const TweenRequest& request);

    // Null once the object is destroyed.
    GameObject* object() const { return object_.get(); }
    TweenKind kind() const { return kind_; }
    const TweenRequest& request() const { return request_; }
    State state() const { return state_; }
    bool finished() const { return state_ == State::Finished; }
    bool belongs_to(const GameObject& o) const { return !finished() && object() == &o; }
    // Still in its delay: it has not taken over from the tweens of its kind yet.
    bool delaying() const { return !begun_ && delay_.duration > 0; }

    void pause() {
        if (state_ == State::Running) state_ = State::Paused;
    }
    void resume() {
        if (state_ == State::Paused) state_ = State::Running;
    }
    void finish() { state_ = State::Finished; }
    // A finished tween kept for reuse holds on to no object.
    void forget_objects() {
        object_ = {};
        request_.on_complete_target = {};
        request_.on_complete_arg = {};
    }

    // Spends time out of `remaining` on the delay only. True when the delay is over; `remaining`
    // then holds the time left over, and the tween begins at its next advance.
    bool spend_delay(double& remaining) { return begun_ || delay_.step(remaining); }
    // Spends time out of `remaining` on the delay and the current leg, and sets the object's value.
    // True when the leg ended: the value is then exactly the leg's end and `remaining` holds the
    // time left over.
    bool advance(double& remaining);
    // Turns to the next leg of a loop: from the start again, or back the other way.
    void next_leg();
    // A leg that takes no time at all: a loop of those must not spin within one frame.
    bool leg_is_empty() const { return leg_.duration <= 0; }
    double leg_duration() const { return leg_.duration; }

private:
    void begin(GameObject& o);
    Vec3 read(const GameObject& o) const;
    void write(GameObject& o, const Vec3& v) const;

    ObjectHandle object_;
    TweenKind kind_;
    TweenRequest request_;
    State state_ = State::Running;
    bool begun_ = false;
    TimedStep delay_;
    TimedStep leg_;
    Vec3 start_, target_;  // of the tween, fixed when it begins
    Vec3 from_, to_;       // of the current leg
};

// The end of a rotation as it is run: each target angle brought to within 180 degrees of the
// start by adding or taking 360 once.
Vec3 nearer_angles(const Vec3& start, const Vec3& target);

}  // namespace rt
