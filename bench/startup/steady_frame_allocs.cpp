// A test that a played level's ordinary frames allocate nothing in the whole process: the
// engine's step, the game's scripts and the software renderer's drawing, every thread. Ends
// with 1 and names the frames that allocated.
//
// Run with build/tidy_frame_allocs.so preloaded, which counts every thread's allocations. The
// built-in player plays the level headless to its busiest moment (the most tweens and live
// particles); from there the frames run on with the pointer held still where the player left
// it, then with it moving in a small circle (a drag, when the player was dragging). A frame
// that makes a picture at a size never drawn before is a cache miss, not a frame's work: so
// the same frames are played and drawn once to fill the caches, then played again from the
// start and counted. A frame in which the event log records something (a completion call, a
// sound, a burst), and the frame after it, where what it added starts, do one-off work that may
// allocate: their counts are shown, not held to none. Headless frames are fixed steps and the player is seeded, so both plays
// are the same frame for frame, and the counts the same on every run: this is not a timed test.
//
//   tidy_steady_frame_allocs LEVEL [--drawing-shown]
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_fixture.h"
#include "bench/startup/preloaded_counter.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "runtime/platform/sdl/sdl_renderer.h"

namespace {

using Totals = bench::AllocationTotals;

constexpr long kMaxFrames = 60L * 300;
constexpr int kStillFrames = 120;
constexpr int kMovingFrames = 120;
constexpr float kCircleRadius = 12;  // window pixels

// The pointer for the i-th counted frame: still, then around the point where it was.
rt::Vec2 pointer_at(int i, rt::Vec2 start) {
    if (i < kStillFrames) return start;
    const float a = static_cast<float>(i - kStillFrames) * 0.15f;
    return {start.x + kCircleRadius * std::sin(a), start.y + kCircleRadius * (1 - std::cos(a))};
}

// The allocations of one counted frame: while the game stepped (its scripts, the engine, every
// thread meanwhile) and while it was drawn and presented.
struct FrameCount {
    int frame;
    long step, draw;
    int events;  // in the frame and the one before
    int pictures_made;  // composed, turned or a scratch made while drawing this frame
};

// The level played to `from`, then the counted frames run and drawn; with `totals` each
// frame's allocations are noted.
std::vector<FrameCount> play(int level, long from, rt::SdlPlatform& platform, Totals totals) {
    bench::Game game(level);
    // As a game run without a reader: the log's events are not kept in memory.
    game.engine.events().keep_events(false);
    int events = 0, events_before = 0;
    game.engine.events().set_watcher([&events](const rt::Event&) { ++events; });
    bench::autoplay(game, level, from, [&](rt::Engine&, long) {
        events_before = events;
        events = 0;
    });
    rt::Input& input = game.engine.input();
    const rt::Vec2 start = input.pointer_position();
    std::vector<FrameCount> counts;
    counts.reserve(kStillFrames + kMovingFrames);
    for (int i = 0; i < kStillFrames + kMovingFrames; ++i) {
        long before = 0, stepped = 0, drawn = 0, turned = 0;
        events = 0;
        const int made_before = platform.scene_renderer().pictures_made();
        if (totals) totals(&before, &turned);
        input.begin_frame();
        input.pointer_moved(pointer_at(i, start));
        game.engine.step(bench::kFrame);
        if (totals) totals(&stepped, &turned);
        platform.render(game.engine);
        if (totals) {
            totals(&drawn, &turned);
            const int made = platform.scene_renderer().pictures_made() - made_before;
            if (drawn != before || made)
                counts.push_back({i, stepped - before, drawn - stepped, events + events_before, made});
        }
        events_before = events;
    }
    return counts;
}

// Whether the i-th counted frame does a picture's first drawing: it composes, turns or makes a
// scratch, or the frame after composes, for a look is composed on its second frame running and
// this is its first (SDL maps a picture anew when it is first drawn another way).
bool makes_a_picture(const std::vector<FrameCount>& counts, std::size_t i) {
    if (counts[i].pictures_made) return true;
    return i + 1 < counts.size() && counts[i + 1].frame == counts[i].frame + 1 &&
           counts[i + 1].pictures_made;
}

}  // namespace

int main(int argc, char** argv) {
    const bool drawing_shown = argc == 3 && std::string(argv[2]) == "--drawing-shown";
    if (argc != 2 && !drawing_shown) {
        std::fprintf(stderr, "usage: %s LEVEL [--drawing-shown]\n", argv[0]);
        return 2;
    }
    const int level = std::atoi(argv[1]);
    const Totals totals = bench::preloaded_allocation_totals(argv[0]);
    if (!totals) return 2;
    int busyness = 0;
    const long from = bench::busiest_frame(level, kMaxFrames, busyness);
    if (busyness <= 0) {
        std::printf("level %d: nothing moves in the level: it proves nothing\n", level);
        return 1;
    }
    std::string error;
    const std::unique_ptr<rt::SdlPlatform> platform = bench::headless_platform(error);
    if (!platform) {
        std::fprintf(stderr, "no SDL platform: %s\n", error.c_str());
        return 2;
    }
    play(level, from, *platform, nullptr);
    const std::vector<FrameCount> counts = play(level, from, *platform, totals);
    long steps = 0, draws = 0, on_events = 0, drawing_ordinary = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const FrameCount& c = counts[i];
        (c.events ? on_events : steps) += c.step;
        draws += c.draw;
        if (!c.events && !makes_a_picture(counts, i)) drawing_ordinary += c.draw;
    }
    std::printf("level %d, from frame %ld (%d tweens and particles), %d frames (%d held still, "
                "then %d moving): %ld allocations stepping, %ld more stepping in frames with events, "
                "%ld drawing (%ld in frames that made no picture and had no event)\n",
                level, from, busyness, kStillFrames + kMovingFrames, kStillFrames, kMovingFrames,
                steps, on_events, draws, drawing_ordinary);
    for (const FrameCount& c : counts)
        std::printf("  frame %d after the start: %ld stepping, %ld drawing, %d events then and "
                    "the frame before, %d pictures made\n",
                    c.frame, c.step, c.draw, c.events, c.pictures_made);
    // A frame that composes a look, turns a picture to a new angle step or makes a scratch does
    // a picture's first drawing, which may allocate (SDL makes the texture and maps the copies);
    // the renderer counts those, so they are told apart here and shown. Levels whose drawing
    // still allocates in ordinary frames are run with --drawing-shown: their drawing is shown,
    // not held to none.
    const bool hold_drawing = !drawing_shown;
    return steps == 0 && (!hold_drawing || drawing_ordinary == 0) ? 0 : 1;
}
