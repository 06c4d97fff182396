/*
 * Connects scripts to the engine: component callbacks become script hooks, and delayed calls,
 * routines and lookups are forwarded to the scheduler or the scene. Named calls find their methods
 * in the class description, either on one script or on all scripts of an object.
 */
#include "runtime/script/script.h"

#include <deque>

#include "runtime/engine.h"
#include "runtime/scene/scene.h"

namespace rt {

bool Script::call_own(const std::string& method, const Arg& arg) {
    const MethodInfo* m = info().method(method);
    if (!m) return false;
    // Recorded before the call, so events the method causes come later in the log; a call refused
    // for its argument is recorded too.
    engine().events().record("call", method);
    return m->call(*this, arg);
}

void Script::invoke(const std::string& method, float delay_seconds) {
    engine().scheduler().invoke(*this, method, delay_seconds);
}
void Script::cancel_invoke(const std::string& method) {
    engine().scheduler().cancel_invoke(*this, method);
}
void Script::cancel_invokes() {
    engine().scheduler().cancel_invokes(*this);
}
bool Script::is_invoking(const std::string& method) const {
    return engine().scheduler().is_invoking(*this, method);
}

Scheduler::RoutineId Script::start_routine(Routine routine) {
    if (!object().active_in_hierarchy()) return 0;  // an inactive object runs no routines
    return engine().scheduler().start(*this, std::move(routine));
}
void Script::stop_routine(Scheduler::RoutineId id) {
    engine().scheduler().stop(id);
}
void Script::stop_routines() {
    engine().scheduler().stop_all(*this);
}

GameObject* Script::find(const std::string& name) const {
    return object().scene().find(name);
}
GameObject* Script::find_with_tag(const std::string& tag) const {
    return object().scene().find_with_tag(tag);
}
std::vector<GameObject*> Script::find_all_with_tag(const std::string& tag) const {
    return object().scene().find_all_with_tag(tag);
}
void Script::destroy(GameObject* o) const {
    if (o) o->scene().destroy(o);
}

void Script::on_awake() {
    awake();
    // Read after awake(), so a script that awake() leaves disabled gets no on_enable here.
    if (enabled()) on_enable();
}

void Script::on_reactivated() {
    if (enabled()) on_enable();
}

void Script::on_deactivated() {
    // Only routines end here; delayed calls are cancelled on destruction. This happens for
    // disabled scripts too, and before on_disable runs.
    engine().scheduler().stop_all(*this);
    if (enabled()) on_disable();
}

void Script::on_destroyed() {
    engine().scheduler().stop_all(*this);
    engine().scheduler().cancel_invokes(*this);
    on_stop();
}

void Script::on_enabled_changed() {
    // In these states the flag changes without a hook; on_awake or on_reactivated calls on_enable
    // later if the script is then enabled.
    if (!awoken() || !object().active_in_hierarchy()) return;
    if (enabled())
        on_enable();
    else
        on_disable();
}

namespace {
void warn_no_method(GameObject& target, const std::string& method, const char* via) {
    target.engine().warnings().once(
        "method " + target.name() + "." + method,
        std::string(via) + " \"" + method + "\" on \"" + target.name() +
            "\": no script of the object has that method; nothing was called");
}
}  // namespace

namespace {
// The components a named call goes through, copied since a called method may add or remove
// components. The copies are kept for the next call, one per depth of calls made from inside
// called methods, so a call made every frame (a loop's completion) does not allocate.
class ComponentSnapshots {
public:
    // An outer call uses kept_[0] and a call made inside its method kept_[1]; a new list is added
    // only at a depth not reached before.
    std::vector<std::shared_ptr<Component>>& take(const GameObject& o) {
        if (depth_ == kept_.size()) kept_.emplace_back();
        auto& v = kept_[depth_++];
        v.assign(o.components().begin(), o.components().end());
        return v;
    }
    // clear() drops the shared ownership of the components but keeps the capacity. Lists must be
    // given back in reverse order of taking.
    void give_back() { kept_[--depth_].clear(); }

private:
    std::deque<std::vector<std::shared_ptr<Component>>> kept_;  // stays put as it grows
    std::size_t depth_ = 0;
};
thread_local ComponentSnapshots snapshots;

// Ties take and give_back to a scope, so the depth is restored even when a method throws. A copy
// would give back twice.
struct Snapshot {
    explicit Snapshot(const GameObject& o) : components(snapshots.take(o)) {}
    ~Snapshot() { snapshots.give_back(); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<std::shared_ptr<Component>>& components;
};
}  // namespace

int call_named(GameObject* target, const std::string& method, const Arg& arg, const char* via) {
    if (!target || method.empty() || !target->active_in_hierarchy()) return 0;
    int reached = 0;
    bool logged = false;
    const Snapshot snapshot(*target);
    for (const auto& c : snapshot.components) {
        // Tested at each turn, since a method called earlier in this loop may have removed a later
        // component.
        if (!c->is_script() || c->removal_pending()) continue;
        const MethodInfo* m = c->info().method(method);
        if (!m) continue;
        // One event covers the whole call, however many scripts have the method. If each refuses
        // the argument, the call is logged and returns 0 without the warning.
        if (!logged) {
            target->engine().events().record("call", method, describe(arg));
            logged = true;
        }
        if (m->call(*c, arg)) ++reached;
    }
    if (!logged) warn_no_method(*target, method, via);
    return reached;
}

}  // namespace rt
