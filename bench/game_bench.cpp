// The game as a whole: loading the play scene, one frame of a running level, and how many game
// seconds a headless autoplay gets through per wall second.
#include <benchmark/benchmark.h>

#include <sstream>

#include "runtime/automation/automation.h"
#include "runtime/content/scene_files.h"
#include "runtime/engine.h"
#include "runtime/platform/headless/headless_platform.h"
#include "runtime/script/registry.h"
#include "shell/autoplay_flow.h"
#include "shell/scenes.h"

namespace {

const std::string kAssets = TIDY_SOURCE_DIR "/assets";
using game::kPlayScene;

void choose_level(int level) {
    if (const rt::ComponentInfo* ui = rt::Registry::global().find("UI"))
        if (const rt::FieldInfo* f = ui->field("level")) f->write(nullptr, level, {});
}

struct Game {
    explicit Game(int level) : files(kAssets, rt::load_game_settings(kAssets)) {
        files.install(engine);
        choose_level(level);
        engine.load_scene_now(kPlayScene);
    }
    rt::SceneFiles files;
    rt::Engine engine;
};

void BM_LoadPlayScene(benchmark::State& state) {
    rt::SceneFiles files(kAssets, rt::load_game_settings(kAssets));
    rt::Engine engine;
    files.install(engine);
    for (auto _ : state) {
        choose_level(1);
        engine.load_scene_now(kPlayScene);
        benchmark::DoNotOptimize(engine.scene().objects().size());
    }
}
BENCHMARK(BM_LoadPlayScene)->Unit(benchmark::kMillisecond);

// A frame of the bathroom with its effects and tweens running (no drawing).
void BM_BathroomFrame(benchmark::State& state) {
    Game game(1);
    for (int i = 0; i < 120; ++i) game.engine.step(1.0 / 60);
    for (auto _ : state) game.engine.step(1.0 / 60);
}
BENCHMARK(BM_BathroomFrame)->Unit(benchmark::kMicrosecond);

// The built-in player through the bathroom; reports game seconds per wall second.
void BM_AutoplayBathroom(benchmark::State& state) {
    double game_seconds = 0;
    for (auto _ : state) {
        Game game(1);
        std::ostringstream quiet;
        auto driver = rt::automation::make_autoplay_driver(
            {.level = 1, .flow = game::autoplay_flow_names()}, quiet);
        rt::HeadlessPlatform platform;
        for (int frame = 0; frame < 60 * 600; ++frame) {
            game.engine.input().begin_frame();
            if (driver->before_frame(game.engine, platform)) break;
            game.engine.step(1.0 / 60);
        }
        game_seconds += game.engine.clock().game_seconds();
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayBathroom)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
