#pragma once
// The two drivers that run the game from outside, for the app's command line:
//
//     --scenario FILE   ->  rt::automation::make_scenario_driver(file)
//     --autoplay        ->  rt::automation::make_autoplay_driver({.level = level, .flow = names})
//                           (level 0: the whole game; the game supplies its FlowNames; the
//                           levels are the level buttons the game's scenes hold)
//
// Messages ("FILE:LINE: expected …, got …", "autoplay: …") go to `out`. A scenario with a syntax
// error or that cannot be read is reported at once, and its driver ends the first frame with 2.
#include <iostream>
#include <memory>
#include <string>

#include "runtime/automation/flow_names.h"
#include "runtime/platform/driver.h"

namespace rt::automation {

// The run fails once the game clock has stood still (a paused game) for `still_clock_limit`
// real seconds; a `wait`, which counts game seconds, would otherwise never end.
std::unique_ptr<Driver> make_scenario_driver(const std::string& path,
                                             std::ostream& out = std::cerr,
                                             double still_clock_limit = 10);

struct AutoplayOptions {
    int level = 0;              // 0: the whole game from the consent screen
    double stall_seconds = 60;  // game seconds without progress before giving up
    FlowNames flow;             // the game's buttons and play scene
};
std::unique_ptr<Driver> make_autoplay_driver(const AutoplayOptions& options,
                                             std::ostream& out = std::cerr);

}  // namespace rt::automation
