#pragma once
// The authored settings of the game, from assets/game.json. Every key is optional and takes the
// default below; a key the game does not know is an error, so a typo never goes unnoticed.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

struct GameSettings {
    std::string app_identifier = "com.example.tidyup";
    std::string window_title = "Tidy Up";
    // The store's web page for app details; the menu adds "?id=" and the application identifier.
    std::string store_web_url = "https://store.example/store/apps/details";
    // The game's identifier in the store, for the store app's own link scheme.
    std::string store_identifier = "com.example.tidyup";
    std::string ad_game_id_android;
    std::string ad_game_id_ios;
    // A link with a scheme ("https://...") is used as it stands; anything else is a file path
    // relative to the folder above the assets folder, turned into a file:// link on load.
    std::string privacy_link = "docs/privacy.md";
    std::string font = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
    // A grown-up must hold a button for a moment before anything leaves the game (a store page,
    // an advert's link).
    bool grownup_gate = true;
    // A translucent hand shows the next gesture after this many seconds without a touch.
    bool idle_hint = true;
    double idle_hint_seconds = 5;
    // What the game may keep in the player's cache folder between runs (rendered sounds,
    // pictures and texts), in megabytes; 0 keeps nothing.
    int cache_megabytes = 32;
    static constexpr int kMaxCacheMegabytes = 4096;
    // Scene files under the assets folder, by build index: 0 consent, 1 menu, 2 play.
    std::vector<std::string> scenes = {"scenes/consent.json", "scenes/menu.json",
                                       "scenes/play.json"};
};

// Reads `assets_dir`/game.json; a missing file is an error. Throws ContentError.
GameSettings load_game_settings(const std::string& assets_dir);
// The same from parsed JSON; `file` is the name used in errors.
GameSettings game_settings_from_json(const nlohmann::json& j, const std::string& file,
                                     const std::string& assets_dir);

// The privacy link as a link the system's opener takes.
std::string resolve_privacy_link(const std::string& link, const std::string& assets_dir);

}  // namespace rt
