// The built-in player must finish a level however many frames a second the machine gives it: a
// loaded machine's frames come late and unevenly, up to the longest frame the game steps
// (SdlPlatform::kMaxFrameSeconds). Headless runs, which step a steady 1/60, never showed it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/driver_choice.h"
#include "app/game_loop.h"
#include "app/level_range.h"
#include "app/options.h"
#include "app/services_setup.h"
#include "runtime/content/scene_files.h"
#include "runtime/engine.h"
#include "runtime/platform/headless/headless_platform.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "shell/scenes.h"

namespace app {
namespace {

// Frame steps in runs of 10 to 120 frames, as a shared machine's load comes and goes: some runs
// quick (a display of several hundred frames a second, or none paced), most between 1/60 and
// the longest frame the game steps.
class LoadedMachine : public rt::HeadlessPlatform {
public:
    explicit LoadedMachine(unsigned seed) : random_(seed) {}
    double frame_seconds() override {
        if (--left_in_run_ <= 0) {
            left_in_run_ = std::uniform_int_distribution<int>(10, 120)(random_);
            const bool quick = std::uniform_int_distribution<int>(0, 3)(random_) == 0;
            fastest_ = quick ? 0.002 : 1.0 / 60;
            slowest_ = quick ? 0.008
                             : std::uniform_real_distribution<double>(1.0 / 60, kLongest)(random_);
        }
        return std::uniform_real_distribution<double>(fastest_, slowest_)(random_);
    }
    static constexpr double kLongest = rt::SdlPlatform::kMaxFrameSeconds;

private:
    std::mt19937 random_;
    int left_in_run_ = 0;
    double fastest_ = 1.0 / 60, slowest_ = 1.0 / 60;
};

// Plays `level` with the built-in player on a loaded machine; the exit code, and what the
// player said. Level 0 plays nothing and lists the levels in `levels`.
int play_loaded(int level, unsigned seed, std::string& said, std::vector<int>* levels = nullptr) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.mute = true;
    o.level = level;
    const std::string assets = TIDY_SOURCE_DIR "/assets";
    o.assets = assets;
    const rt::GameSettings settings = rt::load_game_settings(assets);
    rt::SceneFiles files(assets, settings);
    rt::Engine engine;
    EXPECT_EQ(set_up_services(engine, o, settings), "");
    files.install(engine);
    EXPECT_EQ(choose_level(level), "");
    LoadedMachine platform(seed);
    std::unique_ptr<rt::Driver> driver = make_driver(o, engine);
    engine.load_scene_now(game::kPlayScene);
    if (levels) {
        *levels = levels_in_scene(engine);
        return kExitOk;
    }
    ::testing::internal::CaptureStderr();
    const int code = run_loop(engine, platform, driver.get(), files, {.max_game_seconds = 600});
    said = ::testing::internal::GetCapturedStderr();
    return code;
}

TEST(LoadedMachine, TheBuiltInPlayerFinishesEveryLevelWithUnevenFrames) {
    std::string said;
    std::vector<int> levels;
    play_loaded(1, 0, said, &levels);
    ASSERT_GE(levels.size(), 10u);
    for (const int level : levels) {
        EXPECT_EQ(play_loaded(level, 7u + level, said), kExitOk) << "level " << level << ": " << said;
    }
}

}  // namespace
}  // namespace app
