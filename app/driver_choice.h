#pragma once
// The single place that decides what drives a run: a scenario, the built-in player, or nobody.
#include <memory>

#include "app/options.h"
#include "runtime/platform/driver.h"

namespace rt {
class Engine;
}

namespace app {

// Null when nothing drives the run (a person plays, or it runs until its time limit). The
// engine's event log keeps its events in memory only when the driver reads them.
std::unique_ptr<rt::Driver> make_driver(const Options& options, rt::Engine& engine);

}  // namespace app
