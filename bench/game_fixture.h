#pragma once
// The game as the benchmarks run it: the shipped assets, the play scene with a level chosen,
// and the levels that exist under assets/levels/ (more are added over time).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/scene_files.h"
#include "runtime/engine.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "shell/scenes.h"

namespace bench {

const std::string& assets_dir();
constexpr int kPlayScene = game::kPlayScene;
constexpr double kFrame = 1.0 / 60;

struct LevelFile {
    int number;        // from the file name's leading digits, as the menu counts levels
    std::string name;  // the file name without ".json", "1_bathroom"
};
// Every level file, by number.
const std::vector<LevelFile>& level_files();

void choose_level(int level);

struct Game {
    explicit Game(int level);
    rt::SceneFiles files;
    rt::Engine engine;
};

// The game played by the built-in player for `frames` frames (or until it is done); `after`
// sees each frame once it has run.
void autoplay(Game& game, int level, long frames,
              const std::function<void(rt::Engine&, long frame)>& after = {});

// The software renderer of headless runs drawing every frame, as the frame benchmarks measure
// it; null with `error` set when SDL cannot make one.
std::unique_ptr<rt::SdlPlatform> headless_platform(std::string& error);

// How much is moving: running tweens and live particles.
int busyness(rt::Engine& engine);

// The frame of the level's autoplay (within `max_frames`) where the most is moving, and how
// much that is.
long busiest_frame(int level, long max_frames, int& busyness);

}  // namespace bench
