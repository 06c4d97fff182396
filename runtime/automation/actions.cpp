/*
 * Runs pointer, key and waiting actions one frame at a time. ActionQueue::step drives the front
 * action; one that injects input returns Running so that the frame sees the event, and reports
 * Done when asked again with nothing left, which hands that same frame to its successor. Waits in
 * seconds fix their deadline when first stepped, not when queued. The factory functions at the end
 * build the classes, which stay private to the anonymous namespace.
 */
#include "runtime/automation/actions.h"

#include <sstream>

#include "runtime/engine.h"

namespace rt::automation {

// Only Done removes the front action. Running and Failed leave it there and end the loop, so
// nothing behind it starts in this frame.
ActionStatus ActionQueue::step(ActionContext& ctx) {
    while (!queue_.empty()) {
        const ActionStatus s = queue_.front()->step(ctx);
        if (s != ActionStatus::Done) return s;
        queue_.pop_front();
    }
    return ActionStatus::Done;
}

// Waits and partial gestures in front are passed over, so the sketch may belong to an action that
// is not the next to run.
std::optional<GestureSketch> ActionQueue::first_gesture() const {
    for (const auto& action : queue_)
        if (auto g = action->sketch()) return g;
    return std::nullopt;
}

namespace {

// Stream formatting keeps the message short: 30.0 prints as 30 and 0.5 as 0.5, where
// std::to_string would write six decimals.
std::string seconds_text(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

class WaitFor : public Action {
public:
    explicit WaitFor(double seconds) : seconds_(seconds) {}
    ActionStatus step(ActionContext& ctx) override {
        const double now = ctx.engine.clock().game_seconds();
        // The time counts from the first step, as the action may have stood behind others in the
        // queue since it was made.
        if (!end_) end_ = now + seconds_;
        return now + 1e-9 >= *end_ ? ActionStatus::Done : ActionStatus::Running;
    }

private:
    double seconds_;
    std::optional<double> end_;
};

class WaitFrames : public Action {
public:
    explicit WaitFrames(int frames) : left_(frames) {}
    ActionStatus step(ActionContext&) override {
        // Counts steps, not time: 2 gives Running, Running, then Done, and 0 or less is Done at
        // once.
        if (left_ <= 0) return ActionStatus::Done;
        --left_;
        return ActionStatus::Running;
    }

private:
    int left_;
};

class WaitUntil : public Action {
public:
    WaitUntil(CheckFn check, double within, std::string expected)
        : check_(std::move(check)), within_(within), expected_(std::move(expected)) {}
    ActionStatus step(ActionContext& ctx) override {
        const double now = ctx.engine.clock().real_seconds();
        if (!end_) end_ = now + within_;
        // The check comes before the deadline, so a condition that becomes true in the very last
        // frame still passes, and a `within` of 0 still tests once.
        const Check c = check_();
        if (c.holds) return ActionStatus::Done;
        if (now + 1e-9 < *end_) return ActionStatus::Running;
        ctx.error =
            "expected " + expected_ + " within " + seconds_text(within_) + " s, got " + c.got;
        return ActionStatus::Failed;
    }

private:
    CheckFn check_;
    double within_;
    std::string expected_;
    std::optional<double> end_;
};

// Fails with a message when the aim has no window point (no camera, or its object is gone).
std::optional<Vec2> screen_of(ActionContext& ctx, const Aim& aim) {
    std::optional<Vec3> w = aim.world();
    if (!w) {
        ctx.error = "expected the object to aim at, got it gone";
        return std::nullopt;
    }
    std::optional<Vec2> p = to_screen(ctx.engine, *w);
    if (!p) ctx.error = "expected a camera to aim through, got none";
    return p;
}

// A fixed list of pointer events, one a frame.
class PointerSteps : public Action {
public:
    enum class Kind { Press, Move, Release };
    PointerSteps(Aim aim, std::vector<Kind> kinds)
        : aim_(std::move(aim)), kinds_(std::move(kinds)) {}
    ActionStatus step(ActionContext& ctx) override {
        if (next_ == kinds_.size()) return ActionStatus::Done;
        Input& input = ctx.engine.input();
        Vec2 p = input.pointer_position();
        // A release that follows other events uses the pointer's own position, so it works even
        // when the pressed object has moved or gone in between. Only as the first event does it
        // need the aim.
        if (kinds_[next_] != Kind::Release || next_ == 0) {
            auto s = screen_of(ctx, aim_);
            if (!s) return ActionStatus::Failed;
            p = *s;
        }
        switch (kinds_[next_++]) {
            case Kind::Press:
                input.pointer_pressed(p);
                break;
            case Kind::Move:
                input.pointer_moved(p);
                break;
            case Kind::Release:
                input.pointer_released(p);
                break;
        }
        return ActionStatus::Running;
    }

    std::optional<GestureSketch> sketch() const override {
        // With next_ at 0 the tap has not started; once pressed, it is no longer offered as a
        // gesture to come. The size test comes first to keep the indexing in range.
        const bool is_tap = kinds_.size() == 2 && kinds_[0] == Kind::Press &&
                            kinds_[1] == Kind::Release && next_ == 0;
        if (!is_tap) return std::nullopt;
        auto at = aim_.world();
        if (!at) return std::nullopt;
        return GestureSketch{*at, *at, true};
    }

private:
    Aim aim_;
    std::vector<Kind> kinds_;
    size_t next_ = 0;
};

// Releases where the pointer is.
class Release : public Action {
public:
    ActionStatus step(ActionContext& ctx) override {
        if (done_) return ActionStatus::Done;
        done_ = true;
        ctx.engine.input().pointer_released(ctx.engine.input().pointer_position());
        return ActionStatus::Running;
    }

private:
    bool done_ = false;
};

class Key : public Action {
public:
    explicit Key(int code) : code_(code) {}
    ActionStatus step(ActionContext& ctx) override {
        if (done_) return ActionStatus::Done;
        done_ = true;
        ctx.engine.input().key_pressed(code_);
        return ActionStatus::Running;
    }

private:
    int code_;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<Action> wait_for(double seconds) {
    return std::make_unique<WaitFor>(seconds);
}

std::unique_ptr<Action> wait_frames(int frames) {
    return std::make_unique<WaitFrames>(frames);
}

std::unique_ptr<Action> wait_until(CheckFn check, double within, std::string expected) {
    return std::make_unique<WaitUntil>(std::move(check), within, std::move(expected));
}

std::unique_ptr<Action> press(Aim at) {
    return std::make_unique<PointerSteps>(std::move(at), std::vector{PointerSteps::Kind::Press});
}

std::unique_ptr<Action> move_to(Aim at) {
    return std::make_unique<PointerSteps>(std::move(at), std::vector{PointerSteps::Kind::Move});
}

std::unique_ptr<Action> release() {
    return std::make_unique<Release>();
}

std::unique_ptr<Action> tap(Aim at) {
    return std::make_unique<PointerSteps>(
        std::move(at), std::vector{PointerSteps::Kind::Press, PointerSteps::Kind::Release});
}

std::unique_ptr<Action> key(int code) {
    return std::make_unique<Key>(code);
}

}  // namespace rt::automation
