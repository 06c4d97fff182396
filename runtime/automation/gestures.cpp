// The two gestures that move a held object: a drag onto a goal and a rub across a target.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "runtime/automation/actions.h"
#include "runtime/engine.h"

namespace rt::automation {

namespace {

Vec2 lerp2(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
Vec2 minus(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}

// Holds an object by its aim point and moves the pointer so that one part of it (the moved
// part) goes where it should. The offset between the press and the moved part is taken once, at
// the press: a held object follows the finger rigidly, and one that does not follow must not
// send the pointer chasing it.
class Hold : public Action {
protected:
    Hold(GameObject& object, GameObject& moved) : object_(&object), moved_(&moved) {}

    // The first frame: press. False (with ctx.error) when there is nothing to press.
    bool press_now(ActionContext& ctx) {
        GameObject* o = object_.get();
        GameObject* m = moved_.get();
        auto p = o ? to_screen(ctx.engine, aim_point(*o)) : std::nullopt;
        auto mp = m ? to_screen(ctx.engine, aim_point(*m)) : std::nullopt;
        if (!p || !mp) {
            ctx.error = o ? "expected a camera to aim through, got none"
                          : "expected the object to press, got it gone";
            return false;
        }
        offset_ = minus(*mp, *p);
        start_ = *p;
        ctx.engine.input().pointer_pressed(*p);
        return true;
    }

    // The pointer point that puts the moved part on a world point; the last one when it has
    // none (the goal went away).
    Vec2 pointer_for(Engine& engine, const std::optional<Vec3>& world) {
        if (world)
            if (auto s = to_screen(engine, *world)) last_goal_ = minus(*s, offset_);
        return last_goal_.value_or(start_);
    }

    ObjectHandle object_, moved_;
    Vec2 offset_, start_;
    std::optional<Vec2> last_goal_;
};

class Drag : public Hold {
public:
    Drag(GameObject& object, Aim goal, double seconds)
        : Hold(object, object), goal_(std::move(goal)), seconds_(seconds) {}

    ActionStatus step(ActionContext& ctx) override {
        Engine& e = ctx.engine;
        const double now = e.clock().game_seconds();
        switch (phase_) {
            case Phase::Press:
                if (!press_now(ctx)) return ActionStatus::Failed;
                started_ = now;
                phase_ = Phase::Glide;
                return ActionStatus::Running;
            case Phase::Glide: {
                const double t = seconds_ <= 0 ? 1 : std::min(1.0, (now - started_) / seconds_);
                const Vec2 goal = pointer_for(e, goal_.world());
                e.input().pointer_moved(lerp2(start_, goal, static_cast<float>(t)));
                if (t >= 1) phase_ = Phase::Settle;
                return ActionStatus::Running;
            }
            case Phase::Settle:  // one more frame on the goal, so contacts there are seen
                e.input().pointer_moved(pointer_for(e, goal_.world()));
                phase_ = Phase::Release;
                return ActionStatus::Running;
            case Phase::Release:
                e.input().pointer_released(e.input().pointer_position());
                phase_ = Phase::Finished;
                return ActionStatus::Running;
            case Phase::Finished:
                break;
        }
        return ActionStatus::Done;
    }

    // From the object's aim point to where that point ends: the goal.
    std::optional<GestureSketch> sketch() const override {
        GameObject* o = object_.get();
        auto goal = goal_.world();
        if (!o || !goal || phase_ != Phase::Press) return std::nullopt;
        return GestureSketch{aim_point(*o), *goal, false};
    }

private:
    enum class Phase { Press, Glide, Settle, Release, Finished };
    Aim goal_;
    double seconds_;
    double started_ = 0;
    Phase phase_ = Phase::Press;
};

std::string seconds_text(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

class Rub : public Hold {
public:
    Rub(GameObject& tool, GameObject& target, RubEnd end)
        : Hold(tool, contact_part(tool)), target_(&target), end_(std::move(end)) {
        // Far enough either side that the contact part leaves the target and comes back.
        const float reach = half_width(target) + half_width(contact_part(tool));
        amplitude_ = std::max(0.5f, reach + 0.25f);
    }

    ActionStatus step(ActionContext& ctx) override {
        Engine& e = ctx.engine;
        const double now = e.clock().game_seconds();
        switch (phase_) {
            case Phase::Press:
                if (!press_now(ctx)) return ActionStatus::Failed;
                started_ = now;
                deadline_ = e.clock().real_seconds() + end_.within;
                phase_ = Phase::Approach;
                return ActionStatus::Running;
            case Phase::Approach: {
                const double t = std::min(1.0, (now - started_) / kApproachSeconds);
                const Vec2 goal = pointer_for(e, sweep_point(0));
                e.input().pointer_moved(lerp2(start_, goal, static_cast<float>(t)));
                if (t >= 1) {
                    phase_ = Phase::Sweep;
                    sweep_started_ = last_sweep_time_ = now;
                }
                return ActionStatus::Running;
            }
            case Phase::Sweep:
                return sweep(ctx, now);
            case Phase::Finished:
                break;
        }
        return ActionStatus::Done;
    }

    // From the tool's aim point to where the pointer puts its contact part on the target.
    std::optional<GestureSketch> sketch() const override {
        GameObject* tool = object_.get();
        GameObject* part = moved_.get();
        GameObject* target = target_.get();
        if (!tool || !part || !target || phase_ != Phase::Press) return std::nullopt;
        const Vec3 from = aim_point(*tool);
        const Vec3 contact = aim_point(*part);
        const Vec3 onto = aim_point(*target);
        return GestureSketch{
            from, {onto.x + from.x - contact.x, onto.y + from.y - contact.y, from.z}, false};
    }

private:
    enum class Phase { Press, Approach, Sweep, Finished };
    static constexpr double kApproachSeconds = 0.25;
    static constexpr double kSweepPeriod = 0.6;  // game seconds, there and back
    static constexpr double kMaxSweepStep = 0.5;  // of the half-width, in one frame
    static constexpr double kQuickFramesASecond = 60;

    ActionStatus sweep(ActionContext& ctx, double now) {
        Engine& e = ctx.engine;
        ++sweep_frames_;
        if (end_.until) {
            const Check c = end_.until();
            if (c.holds) return release_now(e);
            if (out_of_time(e)) {
                ctx.error = "expected " + end_.expected + " within " + seconds_text(end_.within) +
                            " s, got " + c.got;
                e.input().pointer_released(e.input().pointer_position());
                return ActionStatus::Failed;
            }
        } else if (now - sweep_started_ + 1e-9 >= end_.seconds) {
            return release_now(e);
        }
        advance_sweep(now);
        e.input().pointer_moved(pointer_for(e, sweep_point(sweep_at_)));
        return ActionStatus::Running;
    }

    // A rub cleans a step for each frame the tool moves on the dirt, so a machine that gives
    // few frames a second needs more seconds: the rub gives up only once `within` seconds have
    // passed and as many frames as a quick machine would have given in them.
    bool out_of_time(Engine& e) const {
        return e.clock().real_seconds() + 1e-9 >= deadline_ &&
               sweep_frames_ >= end_.within * kQuickFramesASecond;
    }

    // To and fro across the target at a steady pace, turning exactly at either end: however
    // long the frames, every stroke reaches the end, where the contact part leaves the target,
    // and no stroke crosses the target in fewer than four frames.
    void advance_sweep(double now) {
        const double dt = now - last_sweep_time_;
        last_sweep_time_ = now;
        const double step = std::clamp(4 * dt / kSweepPeriod, 0.0, kMaxSweepStep);
        sweep_at_ += sweep_direction_ * step;
        if (std::abs(sweep_at_) >= 1) {
            sweep_at_ = sweep_direction_;
            sweep_direction_ = -sweep_direction_;
        }
    }

    ActionStatus release_now(Engine& e) {
        e.input().pointer_released(e.input().pointer_position());
        phase_ = Phase::Finished;
        return ActionStatus::Running;
    }

    // A point on the sweep through the target's centre, s from -1 to 1.
    std::optional<Vec3> sweep_point(double s) const {
        GameObject* t = target_.get();
        if (!t) return std::nullopt;
        Vec3 c = aim_point(*t);
        c.x += static_cast<float>(s) * amplitude_;
        return c;
    }

    ObjectHandle target_;
    RubEnd end_;
    float amplitude_ = 0.5f;
    double started_ = 0, sweep_started_ = 0, deadline_ = 0;
    double last_sweep_time_ = 0, sweep_at_ = 0, sweep_direction_ = 1;
    long sweep_frames_ = 0;
    Phase phase_ = Phase::Press;
};

}  // namespace

std::unique_ptr<Action> drag(GameObject& object, Aim goal, double seconds) {
    return std::make_unique<Drag>(object, std::move(goal), seconds);
}

std::unique_ptr<Action> rub(GameObject& tool, GameObject& target, RubEnd end) {
    return std::make_unique<Rub>(tool, target, std::move(end));
}

}  // namespace rt::automation
