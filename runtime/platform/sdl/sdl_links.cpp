#include "runtime/platform/sdl/sdl_links.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <string_view>

#include <SDL.h>

namespace rt::sdl {

bool SdlLinkOpener::allowed(const std::string& url) {
    static constexpr std::array<std::string_view, 4> kSchemes = {"https://", "http://",
                                                                 "mailto:", "market://"};
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; }))
        return false;  // spaces and control characters have no place in a link
    std::string lower(url.substr(0, 10));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) {
        return lower.starts_with(s) && url.size() > s.size();
    });
}

void SdlLinkOpener::open(const std::string& url) {
    if (!allowed(url)) {
        std::cerr << "tidyup: not opening \"" << url << "\": not a web, mail or store link\n";
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "tidyup: cannot open " << url << ": " << SDL_GetError() << '\n';
}

std::string default_store_path() {
    char* dir = SDL_GetPrefPath("tidyup", "tidyup");
    if (!dir) {
        std::cerr << "tidyup: no folder for saved settings (" << SDL_GetError()
                  << "); they last until the game closes\n";
        return {};
    }
    std::string path = std::string(dir) + "prefs.txt";
    SDL_free(dir);
    return path;
}

}  // namespace rt::sdl
