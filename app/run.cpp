#include "app/run.h"

#include <iostream>
#include <memory>

#include "app/ads_choice.h"
#include "app/driver_choice.h"
#include "app/game_loop.h"
#include "app/level_range.h"
#include "app/platform_choice.h"
#include "app/services_setup.h"
#include "interaction/rule_book.h"
#include "runtime/content/content_error.h"
#include "runtime/content/scene_files.h"
#include "runtime/content/state_dump.h"
#include "runtime/engine.h"
#include "runtime/platform/headless/headless_platform.h"
#include "shell/family_settings.h"
#include "shell/language_choice.h"
#include "shell/scenes.h"

namespace app {

namespace {
// A number above this is not written to the menu at all: --level 20000 skips `choose_level`, and
// once the scene has loaded `level_problem` answers with the real range.
constexpr int kMaxLevelNumber = 10000;

int bad_command_line(const std::string& message) {
    std::cerr << "tidyup: " << message << "\n(tidyup --help lists the options)\n";
    return kExitBadCommandLine;
}

LoopLimits limits_for(const Options& o, const rt::Platform& platform, const rt::Driver* driver) {
    // An explicit --max-seconds is kept as it is; the default applies only to headless runs
    // without a driver.
    LoopLimits limits{o.max_seconds};
    (void)platform;
    const bool headless = o.headless;
    // Nobody can close a headless run: never let one run for ever (CI would hang).
    if (!limits.max_game_seconds && headless && !driver) {
        std::cerr << "tidyup: a headless run with nothing to end it stops after "
                  << kDefaultHeadlessSeconds << " game seconds (--max-seconds sets another)\n";
        limits.max_game_seconds = kDefaultHeadlessSeconds;
    }
    return limits;
}

// What --screenshot and --dump-state ask for; a file that cannot be written fails the run.
int write_outputs(const Options& o, rt::Engine& engine, rt::Platform& platform, int code) {
    // Each call stands left of `&& ok`, so one failed output does not keep the next from being
    // tried.
    bool ok = true;
    if (!o.screenshot.empty()) ok = platform.save_screenshot(engine, o.screenshot) && ok;
    if (!o.dump_state.empty()) ok = rt::write_state_dump(engine, o.dump_state) && ok;
    if (std::string error; !engine.events().finish_file(error)) {
        std::cerr << "tidyup: " << error << " (--events)\n";
        ok = false;
    }
    // An earlier failure keeps its own code: bad content stays 3 even when an output fails too.
    return code == kExitOk && !ok ? kExitFailed : code;
}
}  // namespace

int run(const Options& o) {
    // A room whose rules clash with each other would stall a child's game with no word: the
    // game refuses to start instead, naming the rules.
    if (const std::vector<std::string> problems = game::rule_problems(); !problems.empty()) {
        for (const std::string& p : problems) std::cerr << "tidyup: " << p << '\n';
        return kExitBadContent;
    }
    rt::GameSettings settings;
    try {
        settings = rt::load_game_settings(o.assets);
    } catch (const rt::ContentError& e) {
        std::cerr << "tidyup: " << e.what() << '\n';
        return kExitBadContent;
    }
    // On the heap: in the browser the frames run after this function has given back its stack.
    auto files_owner = std::make_unique<rt::SceneFiles>(o.assets, settings, o.assets_overlay);
    rt::SceneFiles& files = *files_owner;
    auto engine_owner = std::make_unique<rt::Engine>();
    rt::Engine& engine = *engine_owner;
    // Refused before the run, as the other outputs are after it: a missing folder, a link in
    // its place, or another run writing it.
    if (std::string error; !o.events.empty() && !engine.events().write_to(o.events, error)) {
        std::cerr << "tidyup: " << error << " (--events)\n";
        return kExitFailed;
    }

    int start_scene = game::kConsentScene;
    if (o.level) {
        // A number no level could have is answered with the range once the scene tells it.
        const bool plausible = *o.level <= kMaxLevelNumber;
        if (std::string error = plausible ? choose_level(*o.level) : ""; !error.empty())
            return bad_command_line(error);
        start_scene = game::kPlayScene;
    }
    // The window shows the first scene's colour the moment it exists, long before its pictures.
    // The services (the stored progress, the locales, the adverts) are made after it: the
    // window needs none of them, and a child sees the launch frame that much sooner.
    ChosenPlatform chosen = make_platform(o, settings, engine, files.background_of(start_scene));
    if (!chosen.platform) return chosen.exit_code;
    std::unique_ptr<rt::Platform> platform = std::move(chosen.platform);
    if (std::string error = set_up_services(engine, o, settings); !error.empty())
        return bad_command_line(error);
    files.install(engine);
    engine.services().set_ads(make_ads(o, engine, files));
    std::unique_ptr<rt::Driver> driver = make_driver(o, engine);
    if (!driver && (o.autoplay || !o.scenario.empty()))
        return bad_command_line(std::string(o.autoplay ? "--autoplay" : "--scenario") +
                                " is not available in this build yet");

    before_first_scene(engine);
    game::apply_family_settings(engine);
    game::apply_language(engine);
    engine.load_scene_now(start_scene);
    if (o.level && !files.failed()) {
        if (std::string error = level_problem(*o.level, levels_in_scene(engine)); !error.empty())
            return bad_command_line(error);
    }
#ifdef __EMSCRIPTEN__
    // The page's frames run once this function has been left (app/web/web_loop.cpp), and with
    // the browser's exceptions leaving it runs the destructors on the way: what the frames use
    // lives as long as the page.
    if (!files.failed()) {
        rt::Platform& page_platform = *platform.release();
        rt::Driver* page_driver = driver.release();
        (void)files_owner.release();
        (void)engine_owner.release();
        return run_loop(engine, page_platform, page_driver, files,
                        limits_for(o, page_platform, page_driver));
    }
#endif
    const int code = files.failed() ? report_load_failure(files)
                                    : run_loop(engine, *platform, driver.get(), files,
                                               limits_for(o, *platform, driver.get()));
    const int exit_code = write_outputs(o, engine, *platform, code);
    engine.audio().close_soon();
    return exit_code;
}

int run_command_line(const std::vector<std::string>& args) {
    const ParseResult parsed = parse_options(args);
    // Tested before --help, so "--help --bogus" is an error and prints no help text.
    if (!parsed.ok()) return bad_command_line(parsed.error);
    if (parsed.options.help) {
        std::cout << usage_text();
        return kExitOk;
    }
    if (parsed.options.version) {
        std::cout << "tidyup " << TIDY_VERSION << '\n';
        return kExitOk;
    }
    return run(parsed.options);
}

}  // namespace app
