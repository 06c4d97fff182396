#include "app/platform_choice.h"

#include <iostream>
#include <memory>
#include <vector>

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

// The cache's three folders and the one budget they share; none for a headless run, which
// neither reads nor leaves anything in the user's folders, nor when the settings keep nothing.
// Past the budget pictures go first, least recently used first: pictures of rooms played long
// ago, or at another window size. The sounds, which every start plays, go last.
struct CacheFolders {
    std::string sprites, texts, sounds;
    std::shared_ptr<rt::CacheUpkeep> upkeep;
};

// A browser keeps none either: its files outside the saved folder are gone at the next visit, so
// there writing them would only slow the first frames.
CacheFolders cache_folders(const Options& options, const rt::GameSettings& settings) {
    if (options.headless || kBrowser || settings.cache_megabytes <= 0) return {};
    CacheFolders f{rt::sdl::default_cache_dir("sprites"), rt::sdl::default_cache_dir("texts"),
                   rt::sdl::default_cache_dir("sounds"), nullptr};
    f.upkeep = std::make_shared<rt::CacheUpkeep>(
        std::vector<std::string>{f.sprites, f.texts, f.sounds},
        static_cast<std::uint64_t>(settings.cache_megabytes) << 20);
    return f;
}

}  // namespace

ChosenPlatform make_platform(const Options& options, const rt::GameSettings& settings,
                             rt::Engine& engine, std::optional<rt::Color> launch_color) {
    const CacheFolders cache = cache_folders(options, settings);
    bool no_display = false;
    std::unique_ptr<rt::Platform> platform = rt::make_sdl_platform(
        {.title = settings.window_title,
         .assets_dir = options.assets,
         .assets_overlay = options.assets_overlay,
         .font_path = settings.font,
         .fullscreen = options.fullscreen,
         .headless = options.headless,
         .width = options.width,
         .height = options.height,
         .launch_color = launch_color,
         // Headless runs neither read nor leave anything in the user's folders: no cache.
         .sprite_cache_dir = cache.sprites,
         .text_cache_dir = cache.texts,
         .cache_upkeep = cache.upkeep,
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
                                         .cache_dir = cache.sounds,
                                         .cache_upkeep = cache.upkeep,
                                         .make_between_frames = kBrowser,
                                         .open_device_between_frames = kBrowser,
                                         .start_worker_between_frames = true}));
    engine.services().set_links(std::make_unique<rt::sdl::SdlLinkOpener>());
    return {std::move(platform)};
}

std::string default_prefs_path(const Options& options) {
    // A headless run must not depend on, or change, what an earlier run stored: repeatable runs.
    if (options.headless) return {};
    return rt::sdl::default_store_path();
}

}  // namespace app
