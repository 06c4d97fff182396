/*
 * Plays the game frame by frame: before_frame checks for progress, runs the queued actions and,
 * once the queue is empty, asks the flow strategy and then the level strategy for more. A text
 * fingerprint of the scene, the level script and both strategies feeds the watchdog, and one that
 * stays unchanged too long ends the run with code 1, as does a failed action. Finishing the flow
 * ends it with 0.
 */
#include "runtime/automation/autoplay_driver.h"

#include <charconv>
#include <ostream>

#include "runtime/automation/player_allocations.h"
#include "runtime/automation/selector.h"
#include "runtime/engine.h"

namespace rt::automation {

AutoplayDriver::AutoplayDriver(const AutoplayOptions& options, std::ostream& out)
    : options_(options),
      out_(out),
      flow_(options.flow, options.level),
      watchdog_(options.stall_seconds) {}

std::optional<int> AutoplayDriver::stop(int code, const std::string& message) {
    out_ << "autoplay: " << message << std::endl;
    return code;
}

void AutoplayDriver::follow_level_strategy(Engine& engine) {
    // Keeps the strategy, and whatever state it has gathered, while its script is alive. Otherwise
    // everything is cleared before the search, so a scene without a level leaves no stale name or
    // strategy behind.
    if (level_ && level_script_) return;
    level_.reset();
    level_name_.clear();
    level_script_.reset();
    if (auto found = find_autoplay_strategy(engine)) {
        level_ = found->factory();
        level_name_ = found->name;
        level_script_ = Handle<Component>(found->script);
    }
}

const std::string& AutoplayDriver::fingerprint(Engine& engine) {
    std::string& f = fingerprint_;
    f.clear();
    auto number = [&f](long long v) {
        // Room for the longest 64-bit number, which takes 20 characters with its sign.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        f.append(digits, end);
    };
    number(engine.scene_index());
    f += '|';
    f += flow_.progress(engine);
    int events = 0;
    // Calls and sounds can repeat without the level moving on, so they do not count as progress; a
    // scene change already shows in the scene index.
    for (const Event& e : engine.events().events())
        if (e.kind != "call" && e.kind != "sound" && e.kind != "scene") ++events;
    f += '|';
    number(events);
    if (Component* s = level_script_.get()) {
        // Counters and flags move on with the level; timers and positions would not tell.
        for (const FieldInfo& field : s->info().fields) {
            if (field.type != "int" && field.type != "bool") continue;
            const nlohmann::json v = field.read(s);
            f += '|';
            if (v.is_boolean())
                f += v.get<bool>() ? "true" : "false";
            else if (v.is_number_integer())
                number(v.get<long long>());
            else
                f += v.dump();
        }
    }
    if (level_) {
        f += '|';
        f += level_->progress(engine);
    }
    return f;
}

std::string AutoplayDriver::where(Engine& engine) const {
    std::string w = "scene " + std::to_string(engine.scene_index());
    if (flow_.level() > 0) w += ", level " + std::to_string(flow_.level());
    if (!level_name_.empty()) w += " (" + level_name_ + ")";
    return w;
}

std::optional<int> AutoplayDriver::before_frame(Engine& engine, Platform&) {
    const PlayerAllocations mine;
    flow_.observe(engine);
    // Waits for the queue to drain, so that actions already queued still play out.
    if (flow_.finished() && actions_.empty()) return stop(0, flow_.summary());
    follow_level_strategy(engine);

    const double now = engine.clock().real_seconds();
    watchdog_.feed(fingerprint(engine), now);
    if (watchdog_.stalled(now)) {
        const std::string waiting = level_ ? level_->waiting_for() : flow_.waiting_for();
        return stop(1, "no progress for " + std::to_string(static_cast<int>(watchdog_.limit())) +
                           " s in " + where(engine) + "; waiting for " + waiting);
    }

    ActionContext ctx{engine, {}};
    ActionStatus s = actions_.step(ctx);
    if (s == ActionStatus::Done) {
        AutoplayContext ac{engine, actions_, flow_.level()};
        flow_.think(ac);
        // The flow goes first; the level is asked only when the flow queued nothing, so the two
        // never mix their actions in one queue.
        if (actions_.empty() && level_) level_->think(ac);
        // Steps again so that a new action can inject its first event in this frame instead of the
        // next.
        s = actions_.step(ctx);
    }
    if (s == ActionStatus::Failed) return stop(1, ctx.error + " in " + where(engine));
    return std::nullopt;
}

std::unique_ptr<Driver> make_autoplay_driver(const AutoplayOptions& options, std::ostream& out) {
    return std::make_unique<AutoplayDriver>(options, out);
}

}  // namespace rt::automation
