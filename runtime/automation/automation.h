#pragma once
// The two drivers that run the game from outside, for the app's command line:
//
//     --scenario FILE   ->  rt::automation::make_scenario_driver(file)
//     --autoplay        ->  rt::automation::make_autoplay_driver(level)   (0: the whole game)
//
// Messages ("FILE:LINE: expected …, got …", "autoplay: …") go to `out`. A scenario with a syntax
// error or that cannot be read is reported at once, and its driver ends the first frame with 2.
#include <iostream>
#include <memory>
#include <string>

#include "runtime/platform/driver.h"

namespace rt::automation {

std::unique_ptr<Driver> make_scenario_driver(const std::string& path,
                                             std::ostream& out = std::cerr);

struct AutoplayOptions {
    int level = 0;              // 0: the whole game from the consent screen
    double stall_seconds = 60;  // game seconds without progress before giving up
    int level_count = 10;       // level buttons "level1".."levelN" that the menu may show
};
std::unique_ptr<Driver> make_autoplay_driver(const AutoplayOptions& options,
                                             std::ostream& out = std::cerr);
inline std::unique_ptr<Driver> make_autoplay_driver(int level, std::ostream& out = std::cerr) {
    return make_autoplay_driver(AutoplayOptions{.level = level}, out);
}

}  // namespace rt::automation
