#include "app/driver_choice.h"

#include <iostream>

#include "app/game_loop.h"
#include "runtime/automation/automation.h"
#include "runtime/automation/monkey_driver.h"
#include "runtime/engine.h"
#include "shell/autoplay_flow.h"

namespace app {

namespace {
std::unique_ptr<rt::Driver> player(const Options& options) {
    // A still clock fails a scenario after the real seconds the loop's own guard allows a run
    // that asks for no game time at all.
    if (!options.scenario.empty())
        return rt::automation::make_scenario_driver(options.scenario, std::cerr,
                                                    real_seconds_guard(0));
    if (options.autoplay)
        return rt::automation::make_autoplay_driver(
            {.level = options.level.value_or(0), .flow = game::autoplay_flow_names()});
    return nullptr;
}

std::unique_ptr<rt::Driver> driver(const Options& options) {
    std::unique_ptr<rt::Driver> then = player(options);
    if (!options.monkey_seconds) return then;
    rt::automation::MonkeyOptions monkey;
    monkey.seconds = *options.monkey_seconds;
    monkey.seed = options.seed.value_or(1);
    return std::make_unique<rt::automation::MonkeyDriver>(monkey, std::move(then), std::cerr);
}
}  // namespace

std::unique_ptr<rt::Driver> make_driver(const Options& options, rt::Engine& engine) {
    std::unique_ptr<rt::Driver> chosen = driver(options);
    // Nothing else reads the events back; the --events file does not need them in memory.
    engine.events().keep_events(chosen && chosen->reads_events());
    return chosen;
}

}  // namespace app
