#pragma once
// The frame loop: events in, the driver's turn, one engine step, the frame out; until the game
// quits, a scene fails to load, the driver ends the run or the time limit is reached.
#include <optional>

namespace rt {
class Driver;
class Engine;
class Platform;
class SceneFiles;
}  // namespace rt

namespace app {

struct LoopLimits {
    std::optional<double> max_game_seconds;
};

// What the loop must see from before the first scene loads: in the browser, the page's watch of
// the event log; nothing elsewhere.
void before_first_scene(rt::Engine& engine);

// Returns the exit code. In the browser the frames run from the page's animation frames and this
// never returns; what it is given must outlive the caller's frame.
int run_loop(rt::Engine& engine, rt::Platform& platform, rt::Driver* driver, rt::SceneFiles& files,
             const LoopLimits& limits);

// One frame of the loop; the exit code once the run ends.
std::optional<int> run_frame(rt::Engine& engine, rt::Platform& platform, rt::Driver* driver,
                             rt::SceneFiles& files, const LoopLimits& limits);

// With the game clock stopped (time scale 0) game seconds never pass; a run with a limit of T
// game seconds also ends after this many real seconds of frames.
double real_seconds_guard(double max_game_seconds);

// Prints the failure of a scene load and gives its exit code.
int report_load_failure(rt::SceneFiles& files);

}  // namespace app
