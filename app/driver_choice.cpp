#include "app/driver_choice.h"

#include "runtime/automation/automation.h"
#include "shell/autoplay_flow.h"

namespace app {

std::unique_ptr<rt::Driver> make_driver(const Options& options, rt::Engine&) {
    if (!options.scenario.empty()) return rt::automation::make_scenario_driver(options.scenario);
    if (options.autoplay)
        return rt::automation::make_autoplay_driver(
            {.level = options.level.value_or(0), .flow = game::autoplay_flow_names()});
    return nullptr;
}

}  // namespace app
