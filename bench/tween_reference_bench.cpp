// The same work as BM_TweenMovePingPong, done by Debian's tweeny library: N objects, each moved
// back and forth by a running tween, stepped one 1/60 s frame per iteration and written to the
// object. The reference our own tween updates are measured against.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <tweeny/tweeny.h>

#include "runtime/engine.h"

namespace {

constexpr int kFrameMs = 16;

void BM_ReferenceTweenMovePingPong(benchmark::State& state) {
    rt::Engine engine;
    const int n = static_cast<int>(state.range(0));
    std::vector<rt::GameObject*> objects;
    std::vector<tweeny::tween<float, float, float>> tweens;
    for (int i = 0; i < n; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        objects.push_back(engine.scene().create(name));
        const int ms = 250 + 10 * (i % 13);
        tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                             .to(1.0f + static_cast<float>(i % 7), 0.5f, 0.0f)
                             .during(ms)
                             .via(tweeny::easing::quadraticInOut));
    }
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            auto& t = tweens[i];
            const auto v = t.step(kFrameMs);
            objects[i]->set_position({v[0], v[1], v[2]});
            // Ping-pong: turn round at either end.
            if (t.progress() >= 1.0f) t.backward();
            if (t.progress() <= 0.0f) t.forward();
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReferenceTweenMovePingPong)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
