#pragma once
// The single place that decides which platform a run uses, and what depends on it: the window
// or the offscreen renderer, the audio device, the link opener and the store's default file.
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "runtime/content/game_settings.h"
#include "runtime/platform/platform.h"
#include "runtime/scene/math.h"

namespace rt {
class Engine;
}

namespace app {

struct ChosenPlatform {
    std::unique_ptr<rt::Platform> platform;
    int exit_code = kExitOk;  // without a platform: how the run ends (the reason is on stderr)
};

// The platform of this run, or none when it cannot be had: a window run on a machine without a
// display is a usage fault (kExitBadCommandLine), since --headless is what such a machine needs.
// Also gives the engine its audio and, for window runs, the system's link opener. A window
// shows `launch_color` the moment it exists (the first scene's colour), when there is one.
ChosenPlatform make_platform(const Options& options, const rt::GameSettings& settings,
                             rt::Engine& engine, std::optional<rt::Color> launch_color = {});

// The store file when --prefs is not given; empty keeps the store in memory only.
std::string default_prefs_path(const Options& options);

}  // namespace app
