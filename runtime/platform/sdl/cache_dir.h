#pragma once
// Where the game keeps what it can make again (rendered sounds): the user's cache folder, which
// the system may empty at any time.
#include <string>

namespace rt::sdl {

// The folder `what` ("sounds", "sprites") in $XDG_CACHE_HOME/tidyup, else ~/.cache/tidyup on
// Linux; elsewhere in a "cache" folder in SDL's folder for the game's data. Empty when there is
// none: nothing is cached.
std::string default_cache_dir(const std::string& what);

}  // namespace rt::sdl
