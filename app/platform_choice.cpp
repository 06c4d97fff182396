#include "app/platform_choice.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "runtime/platform/headless/headless_platform.h"

namespace app {

std::unique_ptr<rt::Platform> make_platform(const Options& options, rt::Engine&) {
    if (!options.headless)
        std::cerr << "tidyup: the window is not available yet; running headless\n";
    return std::make_unique<rt::HeadlessPlatform>();
}

std::string default_prefs_path(const Options& options) {
    // A headless run must not depend on, or change, what an earlier run stored: repeatable runs.
    if (options.headless) return {};
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "tidyup" / "prefs.txt").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "tidyup" / "prefs.txt").string();
    return {};
}

}  // namespace app
