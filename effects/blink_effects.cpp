#include "effects/blink_effects.h"

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"

namespace game {

namespace {

// Hidden, wait, shown, wait, for as long as the script runs. `next_wait` gives each wait in
// turn. An object without the sprite or image to blink simply stays as it is.
template <class Drawn, class NextWait>
rt::Routine blink(rt::Script& s, NextWait next_wait) {
    for (;;) {
        if (auto* d = s.object().get<Drawn>()) d->color = {1, 1, 1, 0};
        co_await rt::seconds(next_wait());
        if (auto* d = s.object().get<Drawn>()) d->color = {1, 1, 1, 1};
        co_await rt::seconds(next_wait());
    }
}

auto fixed(float seconds) {
    return [seconds] { return seconds; };
}

// Both ends included: a draw of 0 waits for the next frame.
auto random_into(rt::Script& s, float& drawn) {
    return [&s, &drawn] { return drawn = s.engine().services().random().range(0.0f, 1.0f); };
}

}  // namespace

RT_REGISTER(beltani) {}
RT_REGISTER(wateranimation) {}
RT_REGISTER(BlinkEffect) {
    c.field("time", &BlinkEffect::time);
}
RT_REGISTER(blinkimage) {
    c.field("time", &blinkimage::time);
}

void beltani::start() {
    start_routine(blink<rt::SpriteRenderer>(*this, fixed(0.2f)));
}
void wateranimation::start() {
    start_routine(blink<rt::SpriteRenderer>(*this, fixed(0.5f)));
}
void BlinkEffect::start() {
    start_routine(blink<rt::SpriteRenderer>(*this, random_into(*this, time)));
}
void blinkimage::start() {
    start_routine(blink<rt::UiImage>(*this, random_into(*this, time)));
}

}  // namespace game
