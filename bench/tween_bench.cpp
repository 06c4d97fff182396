// Tween updates per second: how many running tweens one frame can afford.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/tween/ease.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Appended rather than "o" + to_string(i): g++ 12 at -O2 warns falsely about the latter.
std::string numbered(const char* base, int i) {
    std::string name = base;
    name += std::to_string(i);
    return name;
}

// N objects, each with a looping tween of the given kind, stepped one frame per iteration.
void run_tweens(benchmark::State& state, rt::TweenKind kind, rt::LoopType loop) {
    rt::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        rt::GameObject* o = engine.scene().create(numbered("o", i));
        // The remainders spread targets, durations and eases over the objects, so the result is
        // not the cost of one curve or of tweens that all turn together. Object 20 moves to x = 7
        // (20 % 7 is 6) in 0.32 s (20 % 13 is 7); durations run from 0.25 to 0.37 s.
        engine.tweens().start(*o, kind,
                              rt::TweenRequest{.x = 1.0f + static_cast<float>(i % 7),
                                               .y = 0.5f,
                                               .time = 0.25f + 0.01f * static_cast<float>(i % 13),
                                               .ease = static_cast<rt::Ease>(i % rt::kEaseCount),
                                               .loop = loop});
    }
    for (auto _ : state) {
        // update() takes no time step, so the clock has to move first. Calling these two instead
        // of engine.step() keeps the rest of the frame out of the timing.
        engine.clock().advance(kFrame);
        engine.tweens().update();
    }
    // Counts one item per tween per frame, so items per second reads as tween updates per second.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TweenMovePingPong(benchmark::State& s) {
    run_tweens(s, rt::TweenKind::Move, rt::LoopType::PingPong);
}
void BM_TweenScaleLoop(benchmark::State& s) {
    run_tweens(s, rt::TweenKind::Scale, rt::LoopType::Loop);
}
void BM_TweenRotatePingPong(benchmark::State& s) {
    run_tweens(s, rt::TweenKind::Rotate, rt::LoopType::PingPong);
}
BENCHMARK(BM_TweenMovePingPong)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenScaleLoop)->Arg(100)->Arg(1000);
BENCHMARK(BM_TweenRotatePingPong)->Arg(100)->Arg(1000);

// Moves of children: each frame pays for the parent's world matrix.
void BM_TweenMoveChildren(benchmark::State& state) {
    rt::Engine engine;
    const int n = static_cast<int>(state.range(0));
    rt::GameObject* parent = engine.scene().create("parent");
    // Off the origin, so that the parent's world matrix is not the identity.
    parent->set_local_position({1, 2, 0});
    for (int i = 0; i < n; ++i) {
        rt::GameObject* o = engine.scene().create(numbered("c", i), parent);
        // Unlike in run_tweens(), every child gets the same target, duration and default ease.
        engine.tweens().move_to(*o, {.x = 3, .time = 0.5f, .loop = rt::LoopType::PingPong});
    }
    for (auto _ : state) {
        engine.clock().advance(kFrame);
        engine.tweens().update();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenMoveChildren)->Arg(1000);

void BM_EaseValue(benchmark::State& state) {
    const auto ease = static_cast<rt::Ease>(state.range(0));
    double t = 0, sum = 0;
    for (auto _ : state) {
        // Walks the curve in about a thousand steps and starts again at 0 once past 1, so an ease
        // with several branches is timed over its whole range.
        t += 0.001;
        if (t > 1) t = 0;
        sum += rt::ease_value(ease, t);
    }
    // Using the sum keeps the compiler from dropping the ease_value() calls.
    benchmark::DoNotOptimize(sum);
    state.SetLabel(std::string(rt::ease_name(ease)));
}
// The argument shows up in the benchmark's name as a bare number, which is why the label carries
// the ease's name.
BENCHMARK(BM_EaseValue)
    ->Arg(static_cast<int>(rt::Ease::linear))
    ->Arg(static_cast<int>(rt::Ease::easeOutExpo))
    ->Arg(static_cast<int>(rt::Ease::easeOutElastic))
    ->Arg(static_cast<int>(rt::Ease::spring));

}  // namespace
