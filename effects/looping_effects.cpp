/*
 * Builds its tweens from three shared helpers: spin turns, nudge shifts and pulse scales. The
 * start methods supply the numbers, while the helpers fix the easing and, except in spin, the
 * ping-pong loop. Scripts that sway tilt the object first, because the tween swings between the
 * angle it finds and its target.
 */
#include "effects/looping_effects.h"

#include "runtime/engine.h"

namespace game {

namespace {

using rt::Ease;
using rt::LoopType;
using rt::TweenKind;

void tilt(rt::GameObject& o, float degrees) {
    o.rotate({0, 0, degrees});
}

void spin(rt::Script& s, float z, float speed, LoopType loop) {
    s.engine().tweens().rotate_to(s.object(),
                                  {.z = z, .speed = speed, .ease = Ease::linear, .loop = loop});
}

// Arrows nudge 0.2 towards where they point and back; their target z is 0 whatever they have.
void nudge(rt::Script& s, float dx, float dy) {
    // Read once, so the swing stays at this spot: x 3 with dx 0.2 runs between 3 and 3.2.
    const rt::Vec3 p = s.object().position();
    s.engine().tweens().move_to(s.object(), {.target = rt::Vec3{p.x + dx, p.y + dy, 0},
                                             .time = 0.5f,
                                             .ease = Ease::easeOutSine,
                                             .loop = LoopType::PingPong});
}

void pulse(rt::Script& s, rt::TweenRequest r) {
    r.ease = Ease::linear;
    r.loop = LoopType::PingPong;
    s.engine().tweens().scale_to(s.object(), r);
}

}  // namespace

RT_REGISTER(LoopRotate) {}
RT_REGISTER(Rotation) {}
RT_REGISTER(charac) {}
RT_REGISTER(myeffect) {}
RT_REGISTER(ButtonEffect) {}
RT_REGISTER(RightarrowEffect) {}
RT_REGISTER(LeftArrowEffect) {}
RT_REGISTER(DownArrowEffect) {}
RT_REGISTER(ArrowEffect) {}
RT_REGISTER(ScaleBtnEffect) {}
RT_REGISTER(waterani) {}
RT_REGISTER(EmptyScript) {}

void LoopRotate::start() {
    // 1080 degrees is three whole turns, so a pass that restarts from angle 0 shows no jump; at 45
    // a second it lasts 24 s.
    spin(*this, -1080, 45, LoopType::Loop);
}

void Rotation::start() {
    tilt(object(), 5);
    spin(*this, -15000, 20, LoopType::None);
}

void charac::start() {
    tilt(object(), 1);
    spin(*this, -1, 5, LoopType::PingPong);
}

void myeffect::start() {
    tilt(object(), 3);
    spin(*this, -3, 30, LoopType::PingPong);
}

void ButtonEffect::start() {
    tilt(object(), 10);
    spin(*this, -10, 30, LoopType::PingPong);
}

void RightarrowEffect::start() {
    nudge(*this, -0.2f, 0);
}
void LeftArrowEffect::start() {
    nudge(*this, 0.2f, 0);
}
void DownArrowEffect::start() {
    nudge(*this, 0, -0.2f);
}

void ArrowEffect::start() {
    // A speed instead of a time makes the length follow the distance: from x 1, 0.02 at 0.1 a
    // second takes 0.2 s.
    pulse(*this, {.x = 0.98f, .speed = 0.1f});
}
void ScaleBtnEffect::start() {
    pulse(*this, {.x = 0.9f, .y = 0.9f, .time = 0.5f});
}
void waterani::start() {
    pulse(*this, {.y = 0.95f, .time = 0.4f});
}

}  // namespace game
