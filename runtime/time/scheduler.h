#pragma once
// Delayed named calls and routines. Both belong to the script that started them and end with it;
// routines also end when the script's object is deactivated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/scene/handle.h"
#include "runtime/time/clock.h"
#include "runtime/time/routine.h"

namespace rt {

class Script;

class Scheduler {
public:
    // Room for a pass's due calls made at once, so the first frame a call falls due does not
    // allocate it; a pass of more grows it once, and it keeps that room.
    explicit Scheduler(const Clock& clock) : clock_(clock) { due_.reserve(kDueRoom); }

    void invoke(Script& owner, std::string method, float delay_seconds);
    void cancel_invokes(const Script& owner);
    void cancel_invoke(const Script& owner, const std::string& method);
    bool is_invoking(const Script& owner, const std::string& method) const;

    using RoutineId = std::uint64_t;
    RoutineId start(Script& owner, Routine routine);
    void stop(RoutineId id);
    void stop_all(const Script& owner);
    bool running(RoutineId id) const;

    // Runs due delayed calls, by due time and then in the order they were asked for (a call
    // cancelled by an earlier one of the same pass does not run), then resumes each routine whose
    // wait is over, at most once a frame.
    void tick();

    size_t invoke_count() const { return invokes_.size(); }
    size_t routine_count() const;
    void clear();

private:
    struct Invoke {
        Handle<Script> owner;
        const Script* owner_key;
        std::string method;
        double due;
        std::uint64_t order;
        bool cancelled = false;
    };
    struct Entry {
        RoutineId id;
        Handle<Script> owner;
        const Script* owner_key;
        Routine routine;
        bool aborted = false;
    };
    void run_invoke(Script& owner, const std::string& method);
    void arm(RoutineState& st) const;
    bool ready(const RoutineState& st) const;

    const Clock& clock_;
    std::vector<Invoke> invokes_;
    static constexpr std::size_t kDueRoom = 16;
    std::vector<Invoke> due_;  // the calls of the pass that tick() is running
    std::vector<std::unique_ptr<Entry>> routines_;
    std::uint64_t next_order_ = 1;
    RoutineId next_id_ = 1;
};

}  // namespace rt
