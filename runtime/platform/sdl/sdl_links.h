#pragma once
// The system services SDL gives us: the link opener and where the game keeps its store file.
#include <string>

#include "runtime/services/links.h"

namespace rt::sdl {

// Hands a link to the system's opener with SDL_OpenURL, as one argument and never through a
// shell. Only web, mail and store links are opened; anything else (a file path, a link that
// could read as an option) is refused with a message.
class SdlLinkOpener : public LinkOpener {
public:
    void open(const std::string& url) override;
    static bool allowed(const std::string& url);
};

// The store file in the user's data folder (SDL_GetPrefPath("tidyup", "tidyup") + "prefs.txt"),
// created when missing; empty, with a message, when there is no such folder (the store then
// lives in memory only).
std::string default_store_path();

}  // namespace rt::sdl
