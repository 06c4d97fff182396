#pragma once
// One run of the game from parsed options: settings, services, platform, driver, the first scene,
// the loop, and what is written at exit. Returns the exit code.
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

int run(const Options& options);

// The whole program from its arguments (without the program name): parse, then run.
int run_command_line(const std::vector<std::string>& args);

// Headless runs with nothing to end them stop after this many game seconds.
constexpr double kDefaultHeadlessSeconds = 600;

}  // namespace app
