/*
 * Drives one object's position, scale or rotation from a start value to a target. advance() spends
 * frame time on the delay first, then begin() fixes start, target and leg duration once, and after
 * that each call writes an eased value between from_ and to_. Time a step doesn't use stays in
 * `remaining` for the caller, which turns a loop with next_leg() before advancing again.
 */
#include "runtime/tween/active_tween.h"

#include <algorithm>

#include "runtime/tween/ease.h"

namespace rt {

namespace {

// Frames come as float seconds: a leg that the frames should end exactly must not miss its end
// by a rounding error and run one frame longer.
constexpr double kEndSlack = 1e-6;

// Corrects by one turn at most: from 350, a target of 10 becomes 370, but from 0, a target of 800
// only comes down to 440.
float nearer_angle(float start, float target) {
    if (target < start - 180) return target + 360;
    if (target > start + 180) return target - 360;
    return target;
}

Vec3 lerp(const Vec3& a, const Vec3& b, double t) {
    const auto one = [t](float from, float to) {
        return static_cast<float>(from + (static_cast<double>(to) - from) * t);
    };
    return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}

}  // namespace

// With duration 1, elapsed 0.9 and remaining 0.25, needed is 0.1, so the step ends and leaves
// 0.15. The max() matters when remaining falls short within the slack, where the difference would
// be slightly negative.
bool TimedStep::step(double& remaining) {
    const double needed = duration - elapsed;
    if (remaining + kEndSlack >= needed) {
        remaining = std::max(0.0, remaining - needed);
        elapsed = duration;
        return true;
    }
    elapsed += remaining;
    remaining = 0;
    return false;
}

Vec3 nearer_angles(const Vec3& start, const Vec3& target) {
    return {nearer_angle(start.x, target.x), nearer_angle(start.y, target.y),
            nearer_angle(start.z, target.z)};
}

ActiveTween::ActiveTween(GameObject& object, TweenKind kind, const TweenRequest& request)
    : object_(&object), kind_(kind), request_(request) {
    delay_.duration = request.delay > 0 ? request.delay : 0;
}

// False also when the object is gone, with `remaining` untouched. Time left over from the delay
// flows straight into the first leg in the same call.
bool ActiveTween::advance(double& remaining) {
    GameObject* o = object();
    if (!o) return false;
    if (!begun_) {
        if (!delay_.step(remaining)) return false;
        begin(*o);
    }
    if (leg_.step(remaining)) {
        // Writes to_ itself, not an interpolated value, so no rounding enters the end position.
        write(*o, to_);
        return true;
    }
    write(*o, lerp(from_, to_, ease_value(request_.ease, leg_.progress())));
    return false;
}

void ActiveTween::next_leg() {
    if (request_.loop == LoopType::PingPong)
        std::swap(from_, to_);
    else {
        from_ = start_;
        to_ = target_;
    }
    leg_.elapsed = 0;
}

void ActiveTween::begin(GameObject& o) {
    // Start and omitted components are read now, after the delay: the object may have moved.
    begun_ = true;
    start_ = read(o);
    target_ = request_.target.value_or(start_);
    if (request_.x) target_.x = *request_.x;
    if (request_.y) target_.y = *request_.y;
    if (request_.z) target_.z = *request_.z;
    // Must precede the duration: at speed 40, turning from 350 to 10 is then 20 degrees and takes
    // 0.5 s, not 8.5 s.
    if (kind_ == TweenKind::Rotate) target_ = nearer_angles(start_, target_);
    from_ = start_;
    to_ = target_;

    double duration = request_.time.value_or(1.0f);
    if (request_.speed && *request_.speed > 0)
        duration = static_cast<double>((target_ - start_).length()) / *request_.speed;
    leg_.duration = duration > 0 ? duration : 0;  // also turns NaN into an instant leg
}

Vec3 ActiveTween::read(const GameObject& o) const {
    switch (kind_) {
        case TweenKind::Move:
            return request_.local ? o.local_position() : o.position();
        case TweenKind::Scale:
            return o.local_scale();
        case TweenKind::Rotate:
            return o.local_euler();
    }
    return {};
}

void ActiveTween::write(GameObject& o, const Vec3& v) const {
    switch (kind_) {
        case TweenKind::Move:
            if (request_.local)
                o.set_local_position(v);
            else
                o.set_position(v);
            return;
        case TweenKind::Scale:
            o.set_local_scale(v);
            return;
        case TweenKind::Rotate:
            o.set_local_euler(v);
            return;
    }
}

}  // namespace rt
