#pragma once
// The single place that decides which platform a run uses, and what depends on it: the window
// or the offscreen renderer, the audio device, the link opener and the store's default file.
#include <memory>
#include <string>

#include "app/options.h"
#include "runtime/content/game_settings.h"
#include "runtime/platform/platform.h"

namespace rt {
class Engine;
}

namespace app {

// The platform of this run, or nullptr (with the reason on stderr) when it cannot be had.
// Also gives the engine its audio and, for window runs, the system's link opener.
std::unique_ptr<rt::Platform> make_platform(const Options& options,
                                            const rt::GameSettings& settings, rt::Engine& engine);

// The store file when --prefs is not given; empty keeps the store in memory only.
std::string default_prefs_path(const Options& options);

}  // namespace app
