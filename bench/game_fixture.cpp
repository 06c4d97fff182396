/*
 * Builds the game for the benchmarks and plays it without a window. A Game must have its files
 * installed and its level chosen before the play scene loads; autoplay then steps it, and
 * busiest_frame scores each step with busyness.
 */
#include "bench/game_fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "runtime/automation/automation.h"
#include "runtime/media/particle_system.h"
#include "runtime/platform/headless/headless_platform.h"
#include "runtime/script/registry.h"
#include "shell/autoplay_flow.h"

namespace bench {

const std::string& assets_dir() {
    static const std::string dir = TIDY_SOURCE_DIR "/assets";
    return dir;
}

const std::vector<LevelFile>& level_files() {
    static const std::vector<LevelFile> levels = [] {
        std::vector<LevelFile> out;
        std::error_code ec;
        // With the error code, a directory that cannot be opened gives an empty list instead of
        // throwing.
        for (const auto& e : std::filesystem::directory_iterator(assets_dir() + "/levels", ec)) {
            const std::string stem = e.path().stem().string();
            // The leading digit guarantees that stoi finds a number: "1_bathroom" gives 1.
            if (e.path().extension() != ".json" || stem.empty() || !std::isdigit(stem[0])) continue;
            out.push_back({std::stoi(stem), stem});
        }
        // Directory iteration has no specified order.
        std::sort(out.begin(), out.end(),
                  [](const LevelFile& a, const LevelFile& b) { return a.number < b.number; });
        return out;
    }();
    return levels;
}

// Looks the field up by name at run time; if the component or field is not registered, nothing is
// written.
void choose_level(int level) {
    if (const rt::ComponentInfo* ui = rt::Registry::global().find("UI"))
        if (const rt::FieldInfo* f = ui->field("level")) f->write(nullptr, level, {});
}

Game::Game(int level) : files(assets_dir(), rt::load_game_settings(assets_dir())) {
    files.install(engine);
    choose_level(level);
    engine.load_scene_now(kPlayScene);
}

void autoplay(Game& game, int level, long frames,
              const std::function<void(rt::Engine&, long frame)>& after) {
    std::ostringstream quiet;
    auto driver = rt::automation::make_autoplay_driver(
        {.level = level, .flow = game::autoplay_flow_names()}, quiet);
    rt::HeadlessPlatform platform;
    for (long frame = 0; frame < frames; ++frame) {
        game.engine.input().begin_frame();
        if (driver->before_frame(game.engine, platform)) break;
        game.engine.step(kFrame);
        // Frames are reported from 1, so a reported number passed back as `frames` replays up to
        // and including that frame. This runs before after_frame, so the last frame is reported
        // too.
        if (after) after(game.engine, frame + 1);
        if (driver->after_frame(game.engine, platform)) break;
    }
}

int busyness(rt::Engine& engine) {
    int n = 0;
    for (const auto& o : engine.scene().objects()) n += engine.tweens().count(*o);
    engine.scene().each<rt::ParticleSystem>(
        [&](rt::ParticleSystem* p) { n += static_cast<int>(p->particles().size()); });
    return n;
}

long busiest_frame(int level, long max_frames, int& most) {
    Game game(level);
    long best_frame = 0;
    // Below any real count, so even a still first frame is taken; it stays -1 if no frame runs,
    // and 0 is returned.
    most = -1;
    autoplay(game, level, max_frames, [&](rt::Engine& e, long frame) {
        // Strictly greater keeps the earliest of equals: 3, 5, 5 gives frame 2.
        if (const int b = busyness(e); b > most) {
            most = b;
            best_frame = frame;
        }
    });
    return best_frame;
}

std::unique_ptr<rt::SdlPlatform> headless_platform(std::string& error) {
    try {
        return std::make_unique<rt::SdlPlatform>(rt::SdlOptions{
            .assets_dir = assets_dir(), .headless = true, .render_every_frame = true});
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace bench
