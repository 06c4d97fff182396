#include "runtime/time/scheduler.h"

#include <algorithm>
#include <iterator>

#include "runtime/engine.h"
#include "runtime/script/script.h"

namespace rt {

namespace {
// Waits are given in float seconds, so 0.2 s arrives as 0.2000000030: without some slack a wait
// of a whole number of frames would take one more. A microsecond, as tween legs have.
constexpr double kDueSlack = 1e-6;
}  // namespace

void Scheduler::invoke(Script& owner, std::string method, float delay_seconds) {
    invokes_.push_back({Handle<Script>(&owner), &owner, std::move(method),
                        clock_.game_seconds() + std::max(0.0f, delay_seconds), next_order_++});
}

void Scheduler::cancel_invokes(const Script& owner) {
    std::erase_if(invokes_, [&](const Invoke& i) { return i.owner_key == &owner; });
    for (Invoke& i : due_)
        if (i.owner_key == &owner) i.cancelled = true;
}

void Scheduler::cancel_invoke(const Script& owner, const std::string& method) {
    const auto match = [&](const Invoke& i) { return i.owner_key == &owner && i.method == method; };
    std::erase_if(invokes_, match);
    for (Invoke& i : due_)
        if (match(i)) i.cancelled = true;
}

bool Scheduler::is_invoking(const Script& owner, const std::string& method) const {
    const auto match = [&](const Invoke& i) {
        return i.owner_key == &owner && i.method == method && i.owner && !i.cancelled;
    };
    return std::any_of(invokes_.begin(), invokes_.end(), match) ||
           std::any_of(due_.begin(), due_.end(), match);
}

Scheduler::RoutineId Scheduler::start(Script& owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<Entry>(
        Entry{next_id_++, Handle<Script>(&owner), &owner, std::move(routine)});
    Entry& e = *entry;
    routines_.push_back(std::move(entry));
    e.routine.begin();
    if (!e.routine.state()->finished) arm(*e.routine.state());
    return e.id;
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) e->aborted = true;
}

void Scheduler::stop_all(const Script& owner) {
    for (auto& e : routines_)
        if (e->owner_key == &owner) e->aborted = true;
}

bool Scheduler::running(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& e) {
        return e->id == id && !e->aborted && !e->routine.state()->finished;
    });
}

size_t Scheduler::routine_count() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const auto& e) {
        return !e->aborted && !e->routine.state()->finished;
    });
}

void Scheduler::clear() {
    invokes_.clear();
    for (Invoke& i : due_) i.cancelled = true;
    routines_.clear();
}

void Scheduler::arm(RoutineState& st) const {
    if (st.until != -1) return;
    switch (st.wait) {
        case WaitKind::GameSeconds:
            st.until = clock_.game_seconds() + st.wait_seconds;
            break;
        case WaitKind::RealSeconds:
            st.until = clock_.real_seconds() + st.wait_seconds;
            break;
        default:
            st.until = 0;
            break;
    }
    st.after_frame = clock_.frame();
}

bool Scheduler::ready(const RoutineState& st) const {
    if (clock_.frame() <= st.after_frame) return false;  // never twice in the frame it waited
    switch (st.wait) {
        case WaitKind::GameSeconds:
            return clock_.game_seconds() + kDueSlack >= st.until;
        case WaitKind::RealSeconds:
            return clock_.real_seconds() + kDueSlack >= st.until;
        default:
            return true;
    }
}

void Scheduler::run_invoke(Script& s, const std::string& method) {
    if (s.info().method(method)) {
        s.call_own(method);
        return;
    }
    s.engine().warnings().once("invoke " + s.info().name + "." + s.object().name() + "." + method,
                               "delayed call \"" + method + "\" on \"" + s.object().name() +
                                   "\": " + s.info().name + " has no such method; nothing was " +
                                   "called");
}

void Scheduler::tick() {
    // Delayed calls: take the due ones out first, so a call that schedules another never sees it
    // in the same pass.
    const auto is_due = [&](const Invoke& i) { return i.due <= clock_.game_seconds() + kDueSlack; };
    // Moved rather than copied, so a pass makes no copies of the method names; a moved-from call
    // keeps its due time and leaves with the others.
    due_.clear();
    for (Invoke& i : invokes_)
        if (is_due(i)) due_.push_back(std::move(i));
    std::erase_if(invokes_, is_due);
    std::sort(due_.begin(), due_.end(), [](const Invoke& a, const Invoke& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // By index: a call may cancel later ones of this pass (they are marked) or ask for new ones
    // (they go to invokes_, for a later frame).
    for (size_t k = 0; k < due_.size(); ++k) {
        if (due_[k].cancelled) continue;
        due_[k].cancelled = true;  // run: no longer pending
        Script* s = due_[k].owner.get();
        // Taken out: the call is marked run, and nothing matches it by name any more.
        const std::string method = std::move(due_[k].method);
        if (s && !s->removal_pending()) run_invoke(*s, method);
    }
    due_.clear();

    // Routines: resume by index, since a resumed routine may start new ones.
    const size_t count = routines_.size();
    for (size_t k = 0; k < count; ++k) {
        Entry& e = *routines_[k];
        if (e.aborted || !e.owner) continue;
        RoutineState& st = *e.routine.state();
        if (st.finished || !ready(st)) continue;
        st.wait = WaitKind::None;
        st.leaf.resume();
        if (!st.finished) arm(st);
    }
    std::erase_if(routines_, [](const auto& e) {
        return e->aborted || !e->owner || e->routine.state()->finished;
    });
}

}  // namespace rt
