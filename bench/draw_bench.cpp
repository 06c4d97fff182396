// Drawing one frame of each level at 1280x720 with the software renderer that headless runs and
// screenshots use (SDL's dummy video driver). The level has run for a while with the built-in
// player first; the frame drawn is a still one, so every sprite and text is in the caches and
// nothing is rasterised again (the counters say so).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "bench/alloc_counter.h"
#include "bench/game_fixture.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "runtime/platform/sdl/sprite_cache.h"
#include "runtime/platform/sdl/steady_draws.h"
#include "runtime/platform/sdl/text_renderer.h"

namespace {

void BM_DrawLevel(benchmark::State& state, int level) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    bench::Game game(level);
    bench::autoplay(game, level, 60 * 20);
    std::string error;
    const std::unique_ptr<rt::SdlPlatform> platform = bench::headless_platform(error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Fills the caches: the first frame rasterises, the second composes what stayed the same.
    platform->render(game.engine);
    platform->render(game.engine);
    const int sprites_before = platform->sprites().rasterised();
    const int composed_before = platform->steady_draws().composed();
    const int texts_before = platform->text().rendered();
    bench::AllocationCount allocations;
    for (auto _ : state) platform->render(game.engine);
    const double n = static_cast<double>(state.iterations());
    state.counters["rasterised_per_frame"] =
        static_cast<double>(platform->sprites().rasterised() - sprites_before) / n;
    state.counters["texts_per_frame"] =
        static_cast<double>(platform->text().rendered() - texts_before) / n;
    state.counters["composed_per_frame"] =
        static_cast<double>(platform->steady_draws().composed() - composed_before) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.count()) / n;
}

const bool registered = [] {
    for (const bench::LevelFile& level : bench::level_files())
        benchmark::RegisterBenchmark(
            ("BM_DrawLevel/" + level.name).c_str(),
            [n = level.number](benchmark::State& s) { BM_DrawLevel(s, n); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
