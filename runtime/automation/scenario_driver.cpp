/*
 * Plays a parsed scenario against the running engine, one call of before_frame per frame. Each
 * call steps the action queue and, whenever nothing in it is still running, starts the next
 * command, until an action needs another frame or the run ends. ended_ holds the exit code, and
 * once it is set nothing more is started. Failures go through fail(), which prints the file and
 * line and sets ended_; helpers that find no object have already called it, so start() just
 * returns ended_.
 */
#include "runtime/automation/scenario_driver.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "runtime/automation/automation.h"
#include "runtime/content/file_text.h"
#include "runtime/engine.h"
#include "runtime/platform/platform.h"

namespace rt::automation {

ScenarioDriver::ScenarioDriver(Scenario scenario, std::string file, std::ostream& out,
                               double still_clock_limit)
    : scenario_(std::move(scenario)),
      file_(std::move(file)),
      out_(out),
      still_clock_limit_(still_clock_limit) {
    if (const auto& e = scenario_.error) {
        out_ << file_;
        if (e->line > 0) out_ << ':' << e->line;
        out_ << ": " << e->message << std::endl;
        ended_ = kSyntaxError;
    }
}

bool ScenarioDriver::reads_events() const {
    for (const Command& c : scenario_.commands)
        if (c.condition && c.condition->kind == Condition::Kind::Event) return true;
    return false;
}

// line_ is the line of the command started last. The next one starts only when the queue has
// finished, so an action that fails many frames later is still blamed on its own line.
std::optional<int> ScenarioDriver::fail(const std::string& message) {
    out_ << file_ << ':' << line_ << ": " << message << std::endl;
    ended_ = kFailed;
    return ended_;
}

std::optional<int> ScenarioDriver::before_frame(Engine& engine, Platform& platform) {
    // Asked again after the end, the driver repeats the same code and prints nothing more.
    if (ended_) return ended_;
    if (auto code = check_clock_moves(engine)) return code;
    // Each pass that does not return starts one more command, so the loop is bounded by the
    // scenario's length. Commands that queue nothing follow each other within one frame: three
    // `expect` lines in a row all see the same state.
    for (;;) {
        ActionContext ctx{engine, {}};
        const ActionStatus s = actions_.step(ctx);
        if (s == ActionStatus::Failed) return fail(ctx.error);
        if (s == ActionStatus::Running) return std::nullopt;
        // Tested after the queue has been stepped, so the run passes only when the last command's
        // actions are done.
        if (next_ >= scenario_.commands.size()) return ended_ = kPassed;
        const Command& c = scenario_.commands[next_++];
        line_ = c.line;
        if (auto code = start(c, engine, platform)) return code;
    }
}

// A paused game (the turn-me picture, an advert card) stops the game clock, and a `wait` counts
// game seconds: without this the run would wait for ever, saying nothing.
std::optional<int> ScenarioDriver::check_clock_moves(Engine& engine) {
    const double game = engine.clock().game_seconds(), real = engine.clock().real_seconds();
    // Any change restarts the count, as does the first call, which has nothing to compare with.
    // With a limit of 10, a game clock stuck since real second 20 fails the run in the first frame
    // at or after real second 30.
    if (!clock_seen_ || game != last_game_seconds_) {
        clock_seen_ = true;
        last_game_seconds_ = game;
        still_since_ = real;
        return std::nullopt;
    }
    if (real - still_since_ < still_clock_limit_) return std::nullopt;
    std::ostringstream message;
    message << "the game clock has stood still for " << still_clock_limit_
            << " real seconds (the game is paused); wait counts game seconds, wait_frames counts "
               "frames";
    return fail(message.str());
}

// Calls fail() before returning null, so a caller must end the run with ended_ and not report
// again.
GameObject* ScenarioDriver::pressed(const Selector& s, Engine& engine, bool must_be_active) {
    Resolved r = resolve(s, engine);
    if (!r.object) {
        fail("expected an object for " + s.text + ", got " +
             (r.missing.empty() ? "none" : r.missing));
        return nullptr;
    }
    if (must_be_active && !r.object->active_in_hierarchy()) {
        fail("expected " + s.text + " to be active, got inactive");
        return nullptr;
    }
    return r.object;
}

std::optional<Aim> ScenarioDriver::aim(const Target& t, Engine& engine) {
    if (!t.selector) return Aim::at(t.point);
    GameObject* o = pressed(*t.selector, engine, false);
    if (!o) return std::nullopt;
    return Aim::at(o);
}

namespace {
CheckFn check_of(const Condition& c, Engine& engine) {
    // Takes its own copy of the condition but refers to the engine, which must outlive the queued
    // action. Each call evaluates afresh, so the answer follows the scene as it changes.
    return [c, &engine] {
        Outcome o = evaluate(c, engine);
        return Check{o.holds, o.got};
    };
}
}  // namespace

std::optional<int> ScenarioDriver::start(const Command& c, Engine& engine, Platform& platform) {
    using K = Command::Kind;
    switch (c.kind) {
        case K::Wait:
            actions_.push(wait_for(c.seconds));
            break;
        case K::WaitFrames:
            actions_.push(wait_frames(c.frames));
            break;
        case K::WaitUntil:
            // The parser sets the condition for this kind or fails the line, so it can be
            // dereferenced here.
            actions_.push(wait_until(check_of(*c.condition, engine), c.within, c.condition->text));
            break;
        case K::Tap:
        case K::Press: {
            GameObject* o = pressed(c.subject, engine, true);
            if (!o) return ended_;
            actions_.push(c.kind == K::Tap ? tap(Aim::at(o)) : press(Aim::at(o)));
            break;
        }
        case K::MoveTo: {
            auto a = aim(c.target, engine);
            if (!a) return ended_;
            actions_.push(move_to(*a));
            break;
        }
        case K::Release:
            actions_.push(release());
            break;
        case K::Drag: {
            GameObject* o = pressed(c.subject, engine, true);
            // The goal is looked up only if the dragged object was found, so one command prints
            // one failure. The goal may be inactive; the dragged object may not.
            auto goal = o ? aim(c.target, engine) : std::nullopt;
            if (!goal) return ended_;
            actions_.push(drag(*o, *goal, c.seconds));
            break;
        }
        case K::Rub: {
            GameObject* tool = pressed(c.subject, engine, true);
            GameObject* target = tool ? pressed(*c.target.selector, engine, false) : nullptr;
            if (!target) return ended_;
            RubEnd end;
            end.seconds = c.seconds;
            end.within = c.within;
            // Without `until` the end condition stays unset and only the times are passed on.
            if (c.condition) {
                end.until = check_of(*c.condition, engine);
                end.expected = c.condition->text;
            }
            actions_.push(rub(*tool, *target, std::move(end)));
            break;
        }
        case K::Key:
            actions_.push(key(c.key_code));
            break;
        case K::Expect: {
            // Judged once, right now; a condition that may need time to come true belongs in
            // wait_until.
            Outcome o = evaluate(*c.condition, engine);
            if (!o.holds) return fail("expected " + c.condition->text + ", got " + o.got);
            break;
        }
        case K::Screenshot: {
            std::error_code ec;
            const std::filesystem::path p(c.path);
            // The error code overload does not throw. ec is not looked at: the result of
            // save_screenshot decides whether the command failed.
            if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
            if (!platform.save_screenshot(engine, c.path))
                return fail("expected a screenshot in " + c.path + ", got none written");
            break;
        }
    }
    return std::nullopt;
}

std::unique_ptr<Driver> make_scenario_driver(const std::string& path, std::ostream& out,
                                             double still_clock_limit) {
    // A scenario is a few hundred lines; a pipe or a device named instead is refused, not waited
    // on.
    constexpr std::size_t kMaxScenarioBytes = 4u << 20;
    // The limit is 4 * 1048576 = 4194304 bytes. A file that can't be read still yields a driver,
    // one that has already ended with kSyntaxError, so callers need no separate error path.
    const FileText file = read_file_text(path, kMaxScenarioBytes);
    Scenario s;
    if (file.text)
        s = parse_scenario_text(*file.text);
    else
        s.error = ScenarioError{0, "cannot read the scenario file (" + file.error + ")"};
    return std::make_unique<ScenarioDriver>(std::move(s), path, out, still_clock_limit);
}

}  // namespace rt::automation
