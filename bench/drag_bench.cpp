// Whole frames while a child drags: each level at 1280x720 with the software renderer of
// headless runs (SDL's dummy video driver), played from its start by the built-in player, which
// finds in the scene what to drag where as the idle hint does, so a new level brings its own
// drags. Every frame is stepped and drawn; the frames timed are those with a drag going on (the
// pointer held and moved since it went down: taps are left out), up to ten seconds of them.
// A frame is timed whole, as the loop runs it: the player's input, the game's step, then drawing
// and presenting (what BM_DrawLevel times alone).
//
// The counters are those frames' median, 99th percentile and longest in milliseconds of the
// thread's CPU time (goal: p99 <= 6 ms), as the other benchmarks report CPU time: on a shared
// machine the wall clock's slowest frames are mostly other programs' turns. p99_wall_ms is the
// wall clock's, drag_frames how many frames were timed.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/game_fixture.h"
#include "runtime/automation/automation.h"
#include "runtime/platform/headless/headless_platform.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "shell/autoplay_flow.h"

namespace {

constexpr long kMaxFrames = 60L * 300;
constexpr std::size_t kMaxDragFrames = 60 * 10;

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double wall_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The nearest-rank percentile of times sorted from shortest.
double percentile(const std::vector<double>& sorted_ms, double p) {
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted_ms.size())));
    return sorted_ms[std::min(sorted_ms.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// The pointer is dragging when it is held and has left the point where it went down.
class DragWatch {
public:
    bool dragging(const rt::Input& input) {
        if (input.pointer_went_down()) down_at_ = input.pointer_position();
        const rt::Vec2 p = input.pointer_position();
        return input.pointer_held() && (p.x != down_at_.x || p.y != down_at_.y);
    }

private:
    rt::Vec2 down_at_;
};

struct FrameTimes {
    std::vector<double> cpu_ms, wall_ms;
};

// Plays the level until it ends or enough drag frames are timed.
FrameTimes time_drags(int level, rt::SdlPlatform& platform, bench::Game& game) {
    std::ostringstream quiet;
    auto driver = rt::automation::make_autoplay_driver(
        {.level = level, .flow = game::autoplay_flow_names()}, quiet);
    rt::HeadlessPlatform inputs;  // what the player injects through; the drawing is `platform`'s
    rt::Engine& engine = game.engine;
    DragWatch watch;
    FrameTimes times;
    for (long frame = 0; frame < kMaxFrames && times.cpu_ms.size() < kMaxDragFrames; ++frame) {
        const double cpu_start = thread_cpu_ms(), wall_start = wall_ms();
        engine.input().begin_frame();
        if (driver->before_frame(engine, inputs)) break;
        const bool dragging = watch.dragging(engine.input());
        engine.step(bench::kFrame);
        platform.render(engine);
        if (dragging) {
            times.cpu_ms.push_back(thread_cpu_ms() - cpu_start);
            times.wall_ms.push_back(wall_ms() - wall_start);
        }
        if (driver->after_frame(engine, inputs)) break;
    }
    std::sort(times.cpu_ms.begin(), times.cpu_ms.end());
    std::sort(times.wall_ms.begin(), times.wall_ms.end());
    return times;
}

void BM_DragFrame(benchmark::State& state, int level) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    const std::unique_ptr<rt::SdlPlatform> platform = bench::headless_platform(error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        bench::Game game(level);
        times = time_drags(level, *platform, game);
    }
    if (times.cpu_ms.empty()) {
        state.SkipWithError("the built-in player made no drag in this level");
        return;
    }
    state.counters["p50_ms"] = percentile(times.cpu_ms, 0.50);
    state.counters["p99_ms"] = percentile(times.cpu_ms, 0.99);
    state.counters["max_ms"] = times.cpu_ms.back();
    state.counters["p99_wall_ms"] = percentile(times.wall_ms, 0.99);
    state.counters["drag_frames"] = static_cast<double>(times.cpu_ms.size());
}

const bool registered = [] {
    for (const bench::LevelFile& level : bench::level_files())
        benchmark::RegisterBenchmark(
            ("BM_DragFrame/" + level.name).c_str(),
            [n = level.number](benchmark::State& s) { BM_DragFrame(s, n); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
