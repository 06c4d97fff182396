#pragma once
// Sets up the engine's services for a run from the command line and the game settings.
#include <string>

#include "app/options.h"
#include "runtime/content/game_settings.h"

namespace rt {
class Engine;
}

namespace app {

// Returns an error message naming the flag, or empty when all is set up.
std::string set_up_services(rt::Engine& engine, const Options& options,
                            const rt::GameSettings& settings);

// Writes N into the menu's class-wide "UI.level", as the menu does before it loads the play
// scene. Returns an error message, or empty.
std::string choose_level(int level, const std::string& menu_class = "UI");

}  // namespace app
