#include "runtime/tween/tween_system.h"

#include <iostream>

#include "runtime/engine.h"
#include "runtime/script/named_call.h"
#include "runtime/tween/active_tween.h"
#include "runtime/tween/tween_args.h"

namespace rt {

namespace {

// A handle that was never given an object, as opposed to one whose object has been destroyed:
// a completion aimed at a destroyed object must reach nothing, not fall back to the tweened one.
bool never_set(const ObjectHandle& h) {
    const std::weak_ptr<GameObject> none;
    return !h.weak().owner_before(none) && !none.owner_before(h.weak());
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    spare_.reserve(kSpareTweens);
}
TweenSystem::~TweenSystem() = default;

void TweenSystem::start(GameObject& object, TweenKind kind, const TweenRequest& request) {
    for (const auto& t : tweens_)
        if (t->belongs_to(object) && t->kind() == kind && t->request() == request) return;
    tweens_.push_back(make(object, kind, request));
    if (!tweens_.back()->delaying()) take_over(*tweens_.back());
}

std::unique_ptr<ActiveTween> TweenSystem::make(GameObject& object, TweenKind kind,
                                               const TweenRequest& request) {
    if (spare_.empty()) return std::make_unique<ActiveTween>(object, kind, request);
    std::unique_ptr<ActiveTween> t = std::move(spare_.back());
    spare_.pop_back();
    *t = ActiveTween(object, kind, request);
    return t;
}

void TweenSystem::drop_finished() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::unique_ptr<ActiveTween>& t = tweens_[i];
        if (!t->finished()) {
            if (kept != i) tweens_[kept] = std::move(t);
            ++kept;
        } else if (spare_.size() < kSpareTweens) {
            t->forget_objects();
            spare_.push_back(std::move(t));
        }
    }
    tweens_.resize(kept);
}

void TweenSystem::take_over(const ActiveTween& beginner) {
    GameObject* o = beginner.object();
    if (!o) return;
    for (const auto& t : tweens_)
        if (t.get() != &beginner && t->belongs_to(*o) && t->kind() == beginner.kind() &&
            !t->delaying())
            t->finish();
}

void TweenSystem::start(GameObject& object, TweenKind kind, const TweenArgs& args) {
    std::vector<std::string> problems;
    const TweenRequest request = read_tween_args(kind, args, problems);
    for (const std::string& p : problems)
        std::cerr << "warning: tween on \"" << object.path() << "\": " << p << "\n";
    start(object, kind, request);
}

void TweenSystem::stop(GameObject& object) {
    for (const auto& t : tweens_)
        if (t->belongs_to(object)) t->finish();
}

void TweenSystem::stop(GameObject& object, TweenKind kind) {
    for (const auto& t : tweens_)
        if (t->belongs_to(object) && t->kind() == kind) t->finish();
}

void TweenSystem::pause(GameObject& object) {
    for (const auto& t : tweens_)
        if (t->belongs_to(object)) t->pause();
}

void TweenSystem::resume(GameObject& object) {
    for (const auto& t : tweens_)
        if (t->belongs_to(object)) t->resume();
}

void TweenSystem::remove_one(GameObject& object) {
    for (const auto& t : tweens_)
        if (t->belongs_to(object)) {
            t->finish();
            return;
        }
}

int TweenSystem::count(const GameObject& object) const {
    int n = 0;
    for (const auto& t : tweens_) n += t->belongs_to(object);
    return n;
}

int TweenSystem::moving_to_an_end() const {
    int n = 0;
    for (const auto& t : tweens_)
        n += t->state() == ActiveTween::State::Running && !t->delaying() &&
             t->request().loop == LoopType::None;
    return n;
}

int TweenSystem::count(const GameObject& object, TweenKind kind) const {
    int n = 0;
    for (const auto& t : tweens_) n += t->belongs_to(object) && t->kind() == kind;
    return n;
}

void TweenSystem::update() {
    if (updating_) return;  // from inside a completion call: this frame is being run already
    const double dt = engine_.clock().delta_time();
    updating_ = true;
    // Completion calls may add tweens: those wait for the next frame, and none is erased before
    // the loop is over. Tweens whose delay ends this frame begin after the others have had the
    // frame: the tweens they take over from have moved on to now, and the newcomers start there.
    beginning_.clear();
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        ActiveTween& t = *tweens_[i];
        if (!may_run(t)) continue;
        if (!t.delaying()) {
            run(t, dt);
            continue;
        }
        double left = dt;
        if (t.spend_delay(left)) beginning_.emplace_back(&t, left);
    }
    for (auto& [t, left] : beginning_) {
        if (!may_run(*t)) continue;  // stopped or paused by a completion call meanwhile
        take_over(*t);
        run(*t, left);
    }
    beginning_.clear();
    updating_ = false;
    drop_finished();
}

bool TweenSystem::may_run(ActiveTween& t) {
    GameObject* o = t.object();
    if (!o || o->destroy_pending()) {
        t.finish();  // the object is gone: the tween ends with it, silently
        return false;
    }
    return t.state() == ActiveTween::State::Running && o->active_in_hierarchy();
}

void TweenSystem::run(ActiveTween& t, double dt) {
    double remaining = dt;
    for (int legs = 0; legs < kMaxLegsPerUpdate; ++legs) {
        if (!t.advance(remaining)) return;
        const bool last = t.request().loop == LoopType::None;
        // A finished tween no longer counts, so its completion may start one like it.
        if (last)
            t.finish();
        else
            t.next_leg();
        complete(t);
        if (last || t.state() != ActiveTween::State::Running || t.leg_is_empty()) return;
        GameObject* o = t.object();
        if (!o || o->destroy_pending() || !o->active_in_hierarchy()) return;
    }
}

void TweenSystem::complete(const ActiveTween& t) {
    const TweenRequest& r = t.request();
    if (r.on_complete.empty()) return;
    GameObject* target = never_set(r.on_complete_target) ? t.object() : r.on_complete_target.get();
    call_named(target, r.on_complete, r.on_complete_arg, "tween completion");
}

void TweenSystem::clear() {
    if (updating_) {
        // A completion call that clears must not pull the tween being run from under the loop.
        for (const auto& t : tweens_) t->finish();
        return;
    }
    tweens_.clear();
}

}  // namespace rt
