#pragma once
// How this run was started, for the parts that behave differently: no adverts, no sound, no
// window. Set once by the app before the first scene loads.
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct RunSettings {
    bool headless = false;
    bool no_ads = false;  // the advertising service reports itself unsupported
    bool mute = false;    // audio plays nothing (the event log still records each sound)
    bool fullscreen = false;
    std::string assets_dir;  // the assets folder of this run
    // The device's preferred languages, best first ("de-AT", "en"); empty when unknown.
    std::vector<std::string> locales;
    // Play time before a break, from the command line; the game's own setting otherwise.
    std::optional<int> play_limit_minutes;
};

}  // namespace rt
