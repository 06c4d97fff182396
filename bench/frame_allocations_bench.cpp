// Heap allocations of a steady frame, phase by phase, at the busiest moment of each level: the
// built-in player plays the level once to find the frame where the most tweens and particles
// are running, plays it again to that frame, then lets go of the pointer and counts what each
// further frame allocates (goal: none in the engine's phases). The phases run in the engine's
// frame order, with one physics step a frame. The counters are allocations per frame. A frame in
// which the event log records something, or the one after it, does one-off work for the game's
// scripts (a completion call that adds drags to the pieces, and the new ones starting): its
// allocations are counted apart ("on_events", all phases) and left out of the phases' counters.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/alloc_counter.h"
#include "bench/game_fixture.h"
#include "runtime/media/particle_system.h"
#include "runtime/platform/sdl/draw_list.h"

namespace {

constexpr long kMaxFrames = 60L * 300;

// The busiest frame of a level's autoplay, found once per level.
long busiest_frame(int level) {
    static std::map<int, long> found;
    if (auto it = found.find(level); it != found.end()) return it->second;
    int busyness = 0;
    return found[level] = bench::busiest_frame(level, kMaxFrames, busyness);
}

struct Phases {
    std::uint64_t lookups = 0, physics = 0, picking = 0, scripts = 0, delayed = 0, tweens = 0,
                  particles = 0, removals = 0, draw_list = 0;

    std::uint64_t all() const {
        return lookups + physics + picking + scripts + delayed + tweens + particles + removals +
               draw_list;
    }
    void add(const Phases& f) {
        lookups += f.lookups, physics += f.physics, picking += f.picking, scripts += f.scripts;
        delayed += f.delayed, tweens += f.tweens, particles += f.particles;
        removals += f.removals, draw_list += f.draw_list;
    }
};

void one_frame(rt::Engine& engine, std::vector<rt::sdl::DrawItem>& items, Phases& p) {
    rt::Scene& scene = engine.scene();
    engine.input().begin_frame();
    engine.clock().advance(bench::kFrame);
    {
        bench::AllocationCount c;
        for (const auto& o : scene.objects()) {
            benchmark::DoNotOptimize(scene.find(o->name()));
            benchmark::DoNotOptimize(scene.find_with_tag(o->tag()));
        }
        p.lookups += c.count();
    }
    {
        bench::AllocationCount c;
        engine.picking().update();
        p.picking += c.count();
    }
    {
        bench::AllocationCount c;
        engine.physics_step();
        p.physics += c.count();
    }
    {
        bench::AllocationCount c;
        scene.run_starts();
        scene.run_updates();
        p.scripts += c.count();
    }
    {
        bench::AllocationCount c;
        engine.scheduler().tick();
        p.delayed += c.count();
    }
    {
        bench::AllocationCount c;
        engine.tweens().update();
        p.tweens += c.count();
    }
    {
        bench::AllocationCount c;
        const float dt = engine.clock().delta_time();
        scene.each<rt::ParticleSystem>([dt](rt::ParticleSystem* ps) { ps->simulate(dt); });
        p.particles += c.count();
    }
    {
        bench::AllocationCount c;
        scene.flush_removals();
        p.removals += c.count();
    }
    {
        bench::AllocationCount c;
        rt::sdl::collect_draw_items(scene, items);
        p.draw_list += c.count();
    }
}

void BM_FrameAllocations(benchmark::State& state, int level) {
    const long frame = busiest_frame(level);
    bench::Game game(level);
    bench::autoplay(game, level, frame);
    const int moving = bench::busyness(game.engine);
    std::vector<rt::sdl::DrawItem> items;
    Phases warm;
    // Buffers grow to the scene on the first frames; what is counted is the steady state.
    for (int i = 0; i < 3; ++i) one_frame(game.engine, items, warm);
    int events = 0, events_before = 0;
    game.engine.events().set_watcher([&events](const rt::Event&) { ++events; });
    Phases p;
    std::uint64_t on_events = 0, event_frames = 0;
    for (auto _ : state) {
        Phases f;
        events = 0;
        one_frame(game.engine, items, f);
        if (events + events_before > 0) {
            on_events += f.all();
            ++event_frames;
        } else {
            p.add(f);
        }
        events_before = events;
    }
    game.engine.events().set_watcher({});
    const double n = static_cast<double>(state.iterations());
    auto per_frame = [&](std::uint64_t v) {
        return benchmark::Counter(static_cast<double>(v) / n);
    };
    state.counters["lookups"] = per_frame(p.lookups);
    state.counters["physics"] = per_frame(p.physics);
    state.counters["picking"] = per_frame(p.picking);
    state.counters["scripts"] = per_frame(p.scripts);
    state.counters["delayed"] = per_frame(p.delayed);
    state.counters["tweens"] = per_frame(p.tweens);
    state.counters["particles"] = per_frame(p.particles);
    state.counters["removals"] = per_frame(p.removals);
    state.counters["draw_list"] = per_frame(p.draw_list);
    state.counters["engine_total"] =
        per_frame(p.lookups + p.physics + p.picking + p.tweens + p.particles + p.draw_list);
    state.counters["on_events"] = per_frame(on_events);
    state.counters["event_frames"] = static_cast<double>(event_frames);
    state.counters["at_frame"] = static_cast<double>(frame);
    state.SetLabel(std::to_string(moving) + " tweens and particles running");
}

const bool registered = [] {
    for (const bench::LevelFile& level : bench::level_files())
        benchmark::RegisterBenchmark(
            ("BM_FrameAllocations/" + level.name).c_str(),
            [n = level.number](benchmark::State& s) { BM_FrameAllocations(s, n); })
            ->Iterations(120)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
