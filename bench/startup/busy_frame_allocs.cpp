// A test that drawing a level's busiest frame with the software renderer allocates nothing:
// particles, tiles drawn as triangles, composed and turned copies, texts, all of it. What SDL's
// own turned copy would allocate is counted apart, to tell where a regression came from. Ends
// with 1 and names the counts when a draw allocates.
//
// Run with build/tidy_frame_allocs.so preloaded, which counts every thread's allocations. The
// level is played headless by the built-in player to find its busiest frame (the most tweens
// and live particles), played again to that frame, drawn a few times so the caches hold what
// it shows, then drawn and presented again and counted. Headless frames are fixed steps and the
// player is seeded, so the counts are the same on every run: this is not a timed test.
//
//   tidy_busy_frame_allocs LEVEL
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/game_fixture.h"
#include "bench/startup/preloaded_counter.h"
#include "runtime/platform/sdl/sdl_platform.h"

namespace {

using Totals = bench::AllocationTotals;

constexpr long kMaxFrames = 60L * 300;
constexpr int kWarmDraws = 3;  // the first rasterises, the second composes what stayed the same
constexpr int kCountedDraws = 10;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LEVEL\n", argv[0]);
        return 2;
    }
    const int level = std::atoi(argv[1]);
    const Totals totals = bench::preloaded_allocation_totals(argv[0]);
    if (!totals) return 2;
    int busyness = 0;
    const long busiest = bench::busiest_frame(level, kMaxFrames, busyness);
    bench::Game game(level);
    bench::autoplay(game, level, busiest);

    // Each draw's work done inside its own call, so what a turned copy allocates is seen there.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
    std::string error;
    const std::unique_ptr<rt::SdlPlatform> platform = bench::headless_platform(error);
    if (!platform) {
        std::fprintf(stderr, "no SDL platform: %s\n", error.c_str());
        return 2;
    }
    for (int i = 0; i < kWarmDraws; ++i) platform->render(game.engine);
    long all0 = 0, turned0 = 0, all1 = 0, turned1 = 0;
    totals(&all0, &turned0);
    for (int i = 0; i < kCountedDraws; ++i) platform->render(game.engine);
    totals(&all1, &turned1);
    const long turned = turned1 - turned0, other = (all1 - all0) - turned;
    std::printf("level %d, busiest frame %ld (%d tweens and particles): %ld allocations in %d "
                "draws, %ld more in turned copies\n",
                level, busiest, busyness, other, kCountedDraws, turned);
    if (busyness <= 0) {
        std::printf("nothing moves in the level: it proves nothing\n");
        return 1;
    }
    return other == 0 && turned == 0 ? 0 : 1;
}
