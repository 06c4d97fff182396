#include "app/platform_choice.h"

#include <iostream>

#include "runtime/engine.h"
#include "runtime/platform/headless/headless_platform.h"
#include "runtime/platform/sdl/cache_dir.h"
#include "runtime/platform/sdl/sdl_audio.h"
#include "runtime/platform/sdl/sdl_links.h"
#include "runtime/platform/sdl/sdl_platform.h"

namespace app {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif
// A page that lost focus is still in front of the child; only a hidden page is put away.
constexpr bool kPauseOnFocusLoss = !kBrowser;

// The caches of rendered pictures, texts and sounds: a browser's files outside the saved
// folder are gone at the next visit, so there writing them only slows the first frames.
std::string cache_dir(const Options& options, const char* what) {
    return options.headless || kBrowser ? std::string() : rt::sdl::default_cache_dir(what);
}
}  // namespace

ChosenPlatform make_platform(const Options& options, const rt::GameSettings& settings,
                             rt::Engine& engine) {
    bool no_display = false;
    std::unique_ptr<rt::Platform> platform = rt::make_sdl_platform(
        {.title = settings.window_title,
         .assets_dir = options.assets,
         .font_path = settings.font,
         .fullscreen = options.fullscreen,
         .headless = options.headless,
         .width = options.width,
         .height = options.height,
         // Headless runs neither read nor leave anything in the user's folders.
         .sprite_cache_dir = cache_dir(options, "sprites"),
         .text_cache_dir = cache_dir(options, "texts"),
         .pause_on_focus_loss = kPauseOnFocusLoss},
        &no_display);
    if (options.headless) {
        // Headless runs stay silent and never open a browser; they still draw real frames on
        // SDL's dummy driver when a screenshot is asked for.
        if (!platform) {
            std::cerr << "tidyup: running headless without pictures\n";
            platform = std::make_unique<rt::HeadlessPlatform>(
                rt::Vec2{static_cast<float>(options.width), static_cast<float>(options.height)});
        }
        return {std::move(platform)};
    }
    if (!platform) return {nullptr, no_display ? kExitBadCommandLine : kExitFailed};
    engine.set_audio(rt::make_sdl_audio({.assets_dir = options.assets,
                                         .muted = options.mute,
                                         .cache_dir = cache_dir(options, "sounds"),
                                         .make_between_frames = kBrowser}));
    engine.services().set_links(std::make_unique<rt::sdl::SdlLinkOpener>());
    return {std::move(platform)};
}

std::string default_prefs_path(const Options& options) {
    // A headless run must not depend on, or change, what an earlier run stored: repeatable runs.
    if (options.headless) return {};
    return rt::sdl::default_store_path();
}

}  // namespace app
