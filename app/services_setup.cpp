/*
 * Fills the engine's services from the command line and the game settings, and puts a --level
 * number into the menu script's class-wide field. Both functions answer with an empty string on
 * success; run() prints a non-empty answer as a bad command line. run() calls choose_level first,
 * before the platform is made, and set_up_services once there is one; both come before the first
 * scene loads.
 */
#include "app/services_setup.h"

#include <iostream>
#include <random>

#include "app/platform_choice.h"
#include "runtime/engine.h"
#include "runtime/platform/sdl/sdl_locale.h"
#include "runtime/script/registry.h"
#include "shell/finished_rooms.h"

namespace app {

std::string set_up_services(rt::Engine& engine, const Options& options,
                            const rt::GameSettings& settings) {
    rt::Services& services = engine.services();
    // Headless runs are repeatable by default; a window run plays differently each time.
    services.random().seed(options.seed       ? *options.seed
                           : options.headless ? 1
                                              : std::random_device{}());

    const std::string prefs = options.prefs.empty() ? default_prefs_path(options) : options.prefs;
    // Must come before load_finished_rooms, which is handed this store.
    services.set_store(std::make_unique<rt::Store>(prefs));
    // The stars of rooms finished in earlier runs show on the selection from the start.
    game::load_finished_rooms(services.store());

    services.app().identifier = settings.app_identifier;
    services.app().title = settings.window_title;
    services.app().version = TIDY_VERSION;
    services.app().store_web_url = settings.store_web_url;
    services.app().store_identifier = settings.store_identifier;
    services.app().grownup_gate = settings.grownup_gate;
    services.app().idle_hint = settings.idle_hint;
    services.app().idle_hint_seconds = settings.idle_hint_seconds;

    rt::RunSettings& run = services.run();
    run.headless = options.headless;
    run.no_ads = options.no_ads;
    run.mute = options.mute;
    run.fullscreen = options.fullscreen;
    run.assets_dir = options.assets;
    run.locales = options.locales    ? *options.locales
                  : options.headless ? std::vector<std::string>{}
                                     : rt::sdl::preferred_locales();
    run.play_limit_minutes = options.play_limit_minutes;
    return {};
}

std::string choose_level(int level, const std::string& menu_class) {
    const rt::ComponentInfo* ui = rt::Registry::global().find(menu_class);
    if (!ui)
        return "--level needs the menu script \"" + menu_class +
               "\", which this build does not have yet";
    const rt::FieldInfo* field = ui->field("level");
    // The write below passes a null instance, as no menu object takes part in it; that only makes
    // sense for a static field.
    if (!field || !field->is_static)
        return "--level: the menu script \"" + menu_class + "\" has no class-wide field \"level\"";
    try {
        field->write(nullptr, level, rt::FieldContext{});
    } catch (const rt::FieldError& e) {
        // A value the field refuses becomes a message like the failures above, so the caller has
        // one path for them all.
        return std::string("--level: ") + e.what();
    }
    return {};
}

}  // namespace app
