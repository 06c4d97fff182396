/*
 * Feeds the engine random touches and back-key presses for a set game time, then gives the frames
 * to another driver if it has one. before_frame plays one step of the current gesture per call and
 * draws a new one when it has run out. After the hand-over both frame hooks forward to then_.
 */
#include "runtime/automation/monkey_driver.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "runtime/automation/aim.h"
#include "runtime/engine.h"

namespace rt::automation {

namespace {
// Pixels around an avoided button's centre that no press or release may land in, beyond its
// collider's half width.
constexpr float kAvoidMargin = 40;
}  // namespace

// rng_ is seeded from the member because the parameter has been moved from, so options_ must be
// declared before rng_. The stream is kept by reference and must outlive the driver.
MonkeyDriver::MonkeyDriver(MonkeyOptions options, std::unique_ptr<Driver> then, std::ostream& out)
    : options_(std::move(options)), then_(std::move(then)), out_(out), rng_(options_.seed) {}

Vec2 MonkeyDriver::random_point(Vec2 screen) {
    std::uniform_real_distribution<float> x(0, std::max(1.0f, screen.x - 1));
    std::uniform_real_distribution<float> y(0, std::max(1.0f, screen.y - 1));
    return {x(rng_), y(rng_)};
}

MonkeyDriver::Gesture MonkeyDriver::next_gesture(Vec2 screen) {
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> short_frames(1, 3), glide_frames(4, 40), hold_frames(10, 60),
        pause_frames(2, 20);
    // The roll and both points are drawn for every kind, used or not; adding or reordering draws
    // changes what a given seed plays. Out of 100 rolls, 40 mean a tap, 35 a drag, 10 a hold, 8
    // back and 7 a pause.
    const int roll = pick(rng_);
    Gesture g;
    g.from = random_point(screen);
    g.to = random_point(screen);
    if (roll < 40) {
        g.kind = Kind::Tap;
        g.to = g.from;
        g.frames = short_frames(rng_);
    } else if (roll < 75) {
        g.kind = Kind::Drag;
        g.frames = glide_frames(rng_);
    } else if (roll < 85) {
        g.kind = Kind::Hold;
        g.to = g.from;
        g.frames = hold_frames(rng_);
    } else if (roll < 93) {
        g.kind = Kind::Back;
        g.frames = 0;  // one key press, on one frame
    } else {
        g.kind = Kind::Pause;
        g.frames = pause_frames(rng_);
    }
    return g;
}

bool MonkeyDriver::near_avoided(Engine& engine, Vec2 point) const {
    for (const std::string& name : options_.avoid) {
        GameObject* o = engine.scene().find(name);
        if (!o || !o->active_in_hierarchy()) continue;
        const auto centre = to_screen(engine, aim_point(*o));
        if (!centre) continue;
        const Vec3 p = aim_point(*o);
        // The zone is a square sized by the projected half width, taken as at least 0.5 world
        // units. With the edge 60 pixels from the centre, the margin makes the reach 100 pixels on
        // both axes.
        const auto edge = to_screen(engine, {p.x + std::max(half_width(*o), 0.5f), p.y, p.z});
        const float reach = (edge ? std::abs(edge->x - centre->x) : 0) + kAvoidMargin;
        if (std::abs(point.x - centre->x) < reach && std::abs(point.y - centre->y) < reach)
            return true;
    }
    return false;
}

void MonkeyDriver::play(Engine& engine, Gesture& g) {
    Input& input = engine.input();
    const int last = g.frames;  // the frame after the gesture's glide: let go
    switch (g.kind) {
        case Kind::Pause:
            break;
        case Kind::Back:
            input.key_pressed(kKeyEscape);
            break;
        case Kind::Tap:
        case Kind::Hold:
        case Kind::Drag: {
            // A gesture takes frames + 1 calls: with frames 4, a drag presses at t 0, moves at
            // 0.25, 0.5 and 0.75, and releases at 1.
            const float t = last > 0 ? static_cast<float>(g.frame) / last : 1.0f;
            const Vec2 p{lerp(g.from.x, g.to.x, t), lerp(g.from.y, g.to.y, t)};
            if (g.frame == 0) {
                input.pointer_pressed(p);
            } else if (g.frame >= last) {
                input.pointer_released(p);
            } else {
                input.pointer_moved(p);
            }
            break;
        }
    }
    ++g.frame;
}

std::optional<int> MonkeyDriver::hand_over(Engine& engine) {
    handed_over_ = true;
    // A finger still down would hold whatever it pressed while the player plays.
    if (engine.input().pointer_held())
        engine.input().pointer_released(engine.input().pointer_position());
    out_ << "monkey: " << gestures_ << " gestures in " << options_.seconds << " s (seed "
         << options_.seed << ")" << (then_ ? "; the built-in player takes over" : "") << std::endl;
    if (!then_) return 0;
    return std::nullopt;
}

std::optional<int> MonkeyDriver::before_frame(Engine& engine, Platform& platform) {
    if (handed_over_) return then_->before_frame(engine, platform);
    const double now = engine.clock().game_seconds();
    if (started_ < 0) started_ = now;
    const bool gesture_over = current_.frame > current_.frames;
    // A pause holds nothing down and may be cut short; other gestures run to their end first, so a
    // press gets its release. Started at 2 s with 10 s to play, the hand-over comes at 12 s or a
    // little later.
    if (now - started_ >= options_.seconds && (gesture_over || current_.kind == Kind::Pause)) {
        if (auto code = hand_over(engine)) return code;
        // then_ is set here, as hand_over returns 0 without it. The new driver gets this same
        // frame, so none is lost.
        return then_->before_frame(engine, platform);
    }
    if (gesture_over) {
        current_ = next_gesture(engine.input().screen_size());
        const bool presses = current_.kind != Kind::Back && current_.kind != Kind::Pause;
        // The gesture becomes a pause of the same length instead of being drawn again, which uses
        // no extra random numbers. It still counts in gestures_.
        if (presses && (near_avoided(engine, current_.from) || near_avoided(engine, current_.to)))
            current_.kind = Kind::Pause;
        ++gestures_;
    }
    play(engine, current_);
    return std::nullopt;
}

std::optional<int> MonkeyDriver::after_frame(Engine& engine, Platform& platform) {
    if (handed_over_ && then_) return then_->after_frame(engine, platform);
    return std::nullopt;
}

}  // namespace rt::automation
