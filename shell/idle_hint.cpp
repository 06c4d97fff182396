/*
 * Watches for a stretch of game time without touches, then asks the room's autoplay strategy for a
 * gesture and draws it with the hand. update drives it all: it hides the hand, starts a cycle
 * through next_gesture, or draws the current moment of the cycle through show. A negative
 * cycle_started_ means no cycle runs, and hide sets it, so the next showing starts from the
 * beginning with a newly asked gesture.
 */
#include "shell/idle_hint.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "shell/ui.h"

namespace game {

namespace {
// Eases from 0 to 1 with a gentle start and stop: a quarter of the way gives about 0.16, halfway
// 0.5. Equal ends return early and never divide by zero.
float ramp(double t, double from, double to) {
    if (t <= from) return 0;
    if (t >= to) return 1;
    const double u = (t - from) / (to - from);
    return static_cast<float>(u * u * (3 - 2 * u));
}
constexpr float kPressedScale = 0.82f;
}  // namespace

RT_REGISTER(IdleHint) {
    c.field("hand", &IdleHint::hand);
    c.field("alpha", &IdleHint::alpha);
    c.field("tip_x", &IdleHint::tip_x);
    c.field("tip_y", &IdleHint::tip_y);
}

void IdleHint::start() {
    last_touch_ = engine().clock().game_seconds();
    // Made with the scene rather than at the first asking, which comes in an ordinary frame.
    if (auto found = rt::automation::find_autoplay_strategy(engine())) player_ = found->factory();
    hide();
}

void IdleHint::update() {
    rt::Engine& e = engine();
    const double now = e.clock().game_seconds();
    const rt::Input& input = e.input();
    if (input.pointer_went_down() || input.pointer_held()) last_touch_ = now;
    const bool paused = e.clock().time_scale() == 0 || e.services().ads().showing();
    if (!e.services().app().idle_hint || paused ||
        now - last_touch_ < e.services().app().idle_hint_seconds) {
        hide();
        return;
    }
    if (cycle_started_ < 0 || now - cycle_started_ >= kCycleSeconds) {
        // After a failed asking at 40.0 the player is not asked again before 40.25; the time test
        // comes first so that it spares the thinking.
        if (now < ask_again_at_ || !next_gesture()) {
            if (now >= ask_again_at_) ask_again_at_ = now + kRetrySeconds;
            hide();
            return;
        }
        cycle_started_ = now;
    }
    show(now - cycle_started_);
}

bool IdleHint::next_gesture() {
    rt::Engine& e = engine();
    auto found = rt::automation::find_autoplay_strategy(e);
    if (!found) return false;
    if (!player_) player_ = found->factory();
    rt::automation::AutoplayContext ctx{e, scratch_, UI::level};
    player_->think(ctx);
    const bool queued = !scratch_.empty();
    auto g = scratch_.first_gesture();
    scratch_.clear();
    // Reset even when the queue held no gesture to show, since the player has already counted its
    // action as done.
    if (queued) player_.reset();
    if (!g) return false;
    gesture_ = *g;
    return true;
}

void IdleHint::show(double t) {
    if (gesture_.tap) {
        // Two taps on the spot.
        const float down =
            ramp(t, 0.45, 0.6) - ramp(t, 0.7, 0.85) + ramp(t, 1.0, 1.15) - ramp(t, 1.25, 1.4);
        // Fully pressed, the scale is 1 - 0.18 = 0.82. The hand is gone by 2.2 s and the rest of
        // the cycle is the pause.
        place(gesture_.from, 1 - (1 - kPressedScale) * down,
              ramp(t, 0, 0.35) * (1 - ramp(t, 1.8, 2.2)));
        return;
    }
    // Press the thing, glide to where it goes, let go, fade.
    const float along = ramp(t, 0.6, 1.9);
    // At 1.25 s the glide is halfway: from x 1 to x 3 the fingertip is at 2. The press below is
    // complete at 0.55 and held until 2.0, so it covers the whole glide.
    const rt::Vec3 at{gesture_.from.x + (gesture_.to.x - gesture_.from.x) * along,
                      gesture_.from.y + (gesture_.to.y - gesture_.from.y) * along, 0};
    const float down = ramp(t, 0.35, 0.55) - ramp(t, 2.0, 2.2);
    place(at, 1 - (1 - kPressedScale) * down, ramp(t, 0, 0.35) * (1 - ramp(t, 2.2, 2.6)));
}

void IdleHint::place(rt::Vec3 fingertip, float scale, float visible) {
    rt::GameObject* h = hand.get();
    if (!h) return;
    // Unlike hide, this leaves the cycle running, so the hand can be invisible at its start and
    // during the pause.
    if (visible <= 0) {
        h->set_active(false);
        return;
    }
    h->set_active(true);
    const float z = h->position().z;
    // The offset shrinks with the hand, which keeps the fingertip on its spot during a press. With
    // the default tip and scale 1, a fingertip at (2, 1) puts the centre at (2.17, 0.28).
    h->set_position({fingertip.x - tip_x * scale, fingertip.y - tip_y * scale, z});
    h->set_local_scale({scale, scale, 1});
    if (auto* sprite = h->get<rt::SpriteRenderer>()) sprite->color.a = alpha * visible;
}

void IdleHint::hide() {
    cycle_started_ = -1;
    if (rt::GameObject* h = hand.get()) h->set_active(false);
}

}  // namespace game
