/*
 * Copies SDL's locale array into strings the caller owns, then frees it.
 */
#include "runtime/platform/sdl/sdl_locale.h"

#include <SDL.h>

namespace rt::sdl {

std::vector<std::string> preferred_locales() {
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    // The array ends at a null language; SDL may return no array.
    for (SDL_Locale* l = list; l && l->language; ++l)
        out.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
    SDL_free(list);
    return out;
}

}  // namespace rt::sdl
