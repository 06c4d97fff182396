#include "effects/slide_effect.h"

#include <utility>

#include "runtime/engine.h"

namespace game {

bool SlideEffect::isSlideEffectDone = true;

RT_REGISTER(SlideEffect) {
    c.static_field("isSlideEffectDone", &SlideEffect::isSlideEffectDone);
    c.field("angle", &SlideEffect::angle);
    c.field("time", &SlideEffect::time);
    c.field("speed", &SlideEffect::speed);
    c.field("axis", &SlideEffect::axis);
    c.method("rotateDone", &SlideEffect::rotateDone);
}

SlideEffect::SlideEffect(float angle, float time, float speed, std::string axis)
    : angle(angle), time(time), speed(speed), axis(std::move(axis)) {}

namespace {

rt::TweenRequest turn(float angle, float time, float speed, const std::string& axis) {
    rt::TweenRequest r{.time = time, .on_complete = "rotateDone"};
    if (speed > 0) r.speed = speed;  // the speed decides the length when it is given
    if (axis == "x") r.x = angle;
    if (axis == "y") r.y = angle;
    if (axis == "z") r.z = angle;
    return r;
}

}  // namespace

// The effect goes away `time` seconds after the turn began, whether or not the turn is over: a
// turn slower than that never reports itself done.
rt::Routine SlideEffect::slideEffect(float angle, float time, float speed, std::string axis) {
    isSlideEffectDone = false;
    co_await rt::seconds(0.5f);
    engine().tweens().rotate_to(object(), turn(angle, time, speed, axis));
    co_await rt::seconds(time);
    object().remove(this);
}

void SlideEffect::rotateDone() {
    isSlideEffectDone = true;
}

}  // namespace game
