#pragma once
// The command line of tidyup. Parsing never exits or prints: it returns the options or the one
// message that explains what is wrong, and main decides.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<int> level;
    std::string scenario;
    bool autoplay = false;
    std::optional<double> monkey_seconds;
    std::optional<std::uint64_t> seed;
    std::string prefs;
    std::string events;
    std::string dump_state;
    std::string screenshot;
    std::optional<double> max_seconds;
    bool no_ads = false;
    bool mute = false;
    bool fullscreen = false;
    // The window's size in window units; headless runs draw at it too.
    int width = 1280, height = 720;
    bool help = false;
    bool version = false;
    std::string assets = TIDY_SOURCE_DIR "/assets";
    std::string assets_overlay;  // searched before `assets` for scene files and pictures
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// `args` without the program name. Accepts "--flag value" and "--flag=value".
ParseResult parse_options(const std::vector<std::string>& args);

std::string usage_text();

constexpr double kMaxMonkeySeconds = 3600;

// Exit codes of tidyup.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a scenario expectation failed, or an output was not written
constexpr int kExitBadCommandLine = 2;
constexpr int kExitBadContent = 3;

}  // namespace app
