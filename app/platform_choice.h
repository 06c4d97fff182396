#pragma once
// The single place that decides which platform a run uses, and what depends on it.
#include <memory>
#include <string>

#include "app/options.h"
#include "runtime/platform/platform.h"

namespace rt {
class Engine;
}

namespace app {

std::unique_ptr<rt::Platform> make_platform(const Options& options, rt::Engine& engine);

// The store file when --prefs is not given; empty keeps the store in memory only.
std::string default_prefs_path(const Options& options);

}  // namespace app
