#pragma once
// Pointer and key actions, one frame at a time, through the same Input entry points as the
// platform. The scenario commands and the built-in player both queue them.
//
// An action is asked once before each frame. Running means it injected something or is waiting,
// so the frame should run; Done means it has nothing left to do and the next action starts at
// once, in the same frame; Failed ends the run with ctx.error ("expected …, got …").
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/automation/aim.h"

namespace rt {
class Engine;
}

namespace rt::automation {

enum class ActionStatus { Running, Done, Failed };

struct ActionContext {
    Engine& engine;
    std::string error;
};

// Where a pointer gesture would start and end, in world points, read before it runs (the idle
// hint shows it to the child); a tap starts and ends on one point.
struct GestureSketch {
    Vec3 from, to;
    bool tap = false;
};

class Action {
public:
    virtual ~Action() = default;
    virtual ActionStatus step(ActionContext& ctx) = 0;
    // The gesture it would make from the scene as it is now; nothing for waits, keys and
    // pointer steps that are not a whole gesture.
    virtual std::optional<GestureSketch> sketch() const { return std::nullopt; }
};

class ActionQueue {
public:
    void push(std::unique_ptr<Action> action) { queue_.push_back(std::move(action)); }
    // Runs the front action; finished ones leave and the next one is asked in the same frame.
    // Done when the queue is (or becomes) empty.
    ActionStatus step(ActionContext& ctx);
    bool empty() const { return queue_.empty(); }
    // The first queued action that is a whole gesture, without running anything.
    std::optional<GestureSketch> first_gesture() const;
    void clear() { queue_.clear(); }

private:
    std::deque<std::unique_ptr<Action>> queue_;
};

// A check for waiting actions: whether it holds, and what was there instead.
struct Check {
    bool holds = false;
    std::string got;
};
using CheckFn = std::function<Check()>;

// How a rub ends: after `seconds` of game time, or once `until` holds (failing after `within`
// real seconds and at least 60 frames for each of them, with `expected` in the message).
struct RubEnd {
    double seconds = 2;
    CheckFn until;
    double within = 30;
    std::string expected;
};

// Game seconds.
std::unique_ptr<Action> wait_for(double seconds);
// Frames, whatever the clocks do: for looking at a paused screen.
std::unique_ptr<Action> wait_frames(int frames);
// Real seconds for the timeout, so a paused game cannot hang a run.
std::unique_ptr<Action> wait_until(CheckFn check, double within, std::string expected);
std::unique_ptr<Action> press(Aim at);
std::unique_ptr<Action> move_to(Aim at);
std::unique_ptr<Action> release();
// Press, one frame, release.
std::unique_ptr<Action> tap(Aim at);
// Press the object and glide so that its aim point ends on the goal, hold a frame, release.
std::unique_ptr<Action> drag(GameObject& object, Aim goal, double seconds);
// Press the tool, bring its contact part onto the target, sweep it across and back, release.
std::unique_ptr<Action> rub(GameObject& tool, GameObject& target, RubEnd end);
std::unique_ptr<Action> key(int code);

// Default glide time of a drag, in game seconds.
constexpr double kDragSeconds = 0.5;

}  // namespace rt::automation
