#pragma once
// The authored settings the shell reads (from assets/game.json).
#include <string>

namespace game {

struct ShellSettings {
    std::string store_web_url = "https://play.google.com/store/apps/details";
    static ShellSettings& get() {
        static ShellSettings settings;
        return settings;
    }
};

}  // namespace game
