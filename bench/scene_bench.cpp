// Scene lookups by name and by tag in a scene of 5,000 objects, and one whole frame of a busy
// scene: 2,000 objects, 500 running tweens, 200 colliders in contact with their neighbours.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/platform/sdl/draw_list.h"

namespace {

constexpr int kLookupObjects = 5000;
constexpr int kTags = 50;

std::string numbered(const char* base, int i) {
    std::string s = base;
    s += std::to_string(i);
    return s;
}

// Names a little longer than a short string holds in place, so that a lookup that made a
// std::string of its argument would show as an allocation.
struct LookupScene {
    LookupScene() {
        for (int i = 0; i < kLookupObjects; ++i) {
            rt::GameObject* o = engine.scene().create(numbered("kitchen_cupboard_item_", i));
            o->set_tag(numbered("cupboard_shelf_", i % kTags));
            // Every tag's first few objects are switched off: a lookup passes over them.
            if (i < 3 * kTags) o->set_active(false);
            names.push_back(o->name());
        }
        for (int t = 0; t < kTags; ++t) tags.push_back(numbered("cupboard_shelf_", t));
    }
    rt::Engine engine;
    std::vector<std::string> names, tags;
};

void report_allocations(benchmark::State& state, const bench::AllocationCount& c) {
    state.counters["allocs_per_lookup"] =
        static_cast<double>(c.count()) / static_cast<double>(state.iterations());
}

void BM_FindByName(benchmark::State& state) {
    LookupScene s;
    std::size_t i = 0;
    bench::AllocationCount allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.engine.scene().find(s.names[i]));
        i = (i + 7919) % s.names.size();
    }
    report_allocations(state, allocations);
}
BENCHMARK(BM_FindByName);

void BM_FindByNameLiteral(benchmark::State& state) {
    LookupScene s;
    bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.engine.scene().find("kitchen_cupboard_item_4321"));
    report_allocations(state, allocations);
}
BENCHMARK(BM_FindByNameLiteral);

void BM_FindWithTag(benchmark::State& state) {
    LookupScene s;
    std::size_t i = 0;
    bench::AllocationCount allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.engine.scene().find_with_tag(s.tags[i]));
        i = (i + 1) % s.tags.size();
    }
    report_allocations(state, allocations);
}
BENCHMARK(BM_FindWithTag);

// The whole list (100 objects a tag): a snapshot the caller owns, so it allocates once.
void BM_FindAllWithTag(benchmark::State& state) {
    LookupScene s;
    std::size_t i = 0;
    bench::AllocationCount allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.engine.scene().find_all_with_tag(s.tags[i]).size());
        i = (i + 1) % s.tags.size();
    }
    report_allocations(state, allocations);
}
BENCHMARK(BM_FindAllWithTag);

// 2,000 sprites in a grid; 500 of them moving, scaling or turning back and forth; 200 carry a
// collider, in pairs that overlap, so contacts stay and new ones begin as the tweens move them.
void BM_BusyFrame(benchmark::State& state) {
    rt::Engine engine;
    std::vector<rt::sdl::DrawItem> items;
    for (int i = 0; i < 2000; ++i) {
        rt::GameObject* o = engine.scene().create(numbered("thing", i));
        o->set_local_position(
            {static_cast<float>(i % 50) * 0.4f - 10, static_cast<float>(i / 50) * 0.25f - 5, 0});
        auto* sprite = o->add<rt::SpriteRenderer>();
        sprite->sprite = "sprites/bathroom/duster.svg";
        sprite->order = i % 7;
        if (i % 10 == 0) o->add<rt::BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
        if (i % 4 == 0) {
            const auto kind = static_cast<rt::TweenKind>(i / 4 % 3);
            engine.tweens().start(
                *o, kind,
                rt::TweenRequest{.x = 1.2f,
                                 .y = 0.8f,
                                 .z = kind == rt::TweenKind::Rotate ? 90.0f : 0,
                                 .time = 0.5f + 0.01f * static_cast<float>(i % 17),
                                 .ease = rt::Ease::easeInOutSine,
                                 .loop = rt::LoopType::PingPong});
        }
    }
    // Colliders stand in columns a quarter unit apart, so each overlaps those above and below.
    for (int i = 0; i < 60; ++i) {
        engine.step(1.0 / 60);
        rt::sdl::collect_draw_items(engine.scene(), items);
    }
    bench::AllocationCount allocations;
    for (auto _ : state) {
        engine.step(1.0 / 60);
        rt::sdl::collect_draw_items(engine.scene(), items);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
