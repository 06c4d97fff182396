// Emscripten ships SDL 1 headers of its own; the game needs the SDL 2 family from our prefix.
#include <SDL.h>

static_assert(SDL_MAJOR_VERSION == 2, "SDL 1 headers came first on the include path");
