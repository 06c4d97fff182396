#include "app/game_loop.h"

#include <iostream>

#include "app/options.h"
#include "runtime/content/scene_files.h"
#include "runtime/engine.h"
#include "runtime/platform/driver.h"
#include "runtime/platform/platform.h"

namespace app {

namespace {
// Frame times are sums of 1/60: allow for the rounding so 60 frames are one second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// A limit of 10 game seconds allows 4 * 10 + 10 = 50 real seconds, which leaves room for slow
// frames and for very short limits.
double real_seconds_guard(double max_game_seconds) {
    return 4 * max_game_seconds + 10;
}

int report_load_failure(rt::SceneFiles& files) {
    if (auto message = files.take_failure()) std::cerr << "tidyup: " << *message << '\n';
    return kExitBadContent;
}

std::optional<int> run_frame(rt::Engine& engine, rt::Platform& platform, rt::Driver* driver,
                             rt::SceneFiles& files, const LoopLimits& limits) {
    engine.input().begin_frame();
    if (!platform.poll(engine.input())) {
        engine.events().record("quit", "window");
        return kExitOk;
    }
    // Put away, nothing moves and nothing is drawn: no step, so the game clock, the tweens and
    // the scripts all stand where they were, and an advert's own pause is left as it was.
    engine.audio().set_away(platform.put_away());
    if (platform.put_away()) return std::nullopt;
    // What the audio kept from the frames before (in a browser, the sounds to make), now that
    // they are on the screen: the browser shows a frame only once its turn ends, so the first
    // frame never waits for it.
    if (engine.clock().frame() > 0) engine.audio().between_frames();
    if (driver)
        if (auto code = driver->before_frame(engine, platform)) return *code;
    engine.step(platform.frame_seconds());
    if (files.failed()) return report_load_failure(files);
    platform.render(engine);
    if (driver)
        if (auto code = driver->after_frame(engine, platform)) return *code;

    if (engine.services().quit_requested()) {
        engine.events().record("quit");
        return kExitOk;
    }
    if (limits.max_game_seconds) {
        const double limit = *limits.max_game_seconds;
        if (engine.clock().game_seconds() + kTimeSlack >= limit) return kExitOk;
        if (engine.clock().real_seconds() >= real_seconds_guard(limit)) {
            std::cerr << "tidyup: the game clock stood still; stopping after "
                      << engine.clock().real_seconds() << " real seconds\n";
            return kExitOk;
        }
    }
    return std::nullopt;
}

#ifndef __EMSCRIPTEN__
// The browser runs frames from its own loop instead (app/web/web_loop.cpp).
void before_first_scene(rt::Engine&) {}

int run_loop(rt::Engine& engine, rt::Platform& platform, rt::Driver* driver, rt::SceneFiles& files,
             const LoopLimits& limits) {
    for (;;) {
        if (auto code = run_frame(engine, platform, driver, files, limits)) return *code;
        platform.wait_for_next_frame();
    }
}
#endif

}  // namespace app
