#pragma once
// Where the game keeps what it can make again (rendered sounds): the user's cache folder, which
// the system may empty at any time.
#include <string>

namespace rt::sdl {

// $XDG_CACHE_HOME/tidyup/sounds, else ~/.cache/tidyup/sounds on Linux; elsewhere a "cache"
// folder in SDL's folder for the game's data. Empty when there is none: nothing is cached.
std::string default_sound_cache_dir();

}  // namespace rt::sdl
