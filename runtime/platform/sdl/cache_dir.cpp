/*
 * Builds the path of a cache folder, trying the environment on Linux before falling back to SDL's
 * preference folder.
 */
#include "runtime/platform/sdl/cache_dir.h"

#include <SDL.h>

#include <cstdlib>

namespace rt::sdl {

std::string default_cache_dir(const std::string& what) {
#ifdef __linux__
    // An unset, empty or relative value is passed over.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/tidyup/" + what;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.cache/tidyup/" + what;
#endif
    char* dir = SDL_GetPrefPath("tidyup", "tidyup");
    if (!dir) return {};
    std::string path = std::string(dir) + "cache/" + what;
    // The path was copied above, so SDL's string can be released.
    SDL_free(dir);
    return path;
}

}  // namespace rt::sdl
