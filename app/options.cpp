/*
 * Turns the argument strings into an Options value, or into the one message that says why it
 * cannot. parse_options walks the arguments from left to right, looks each flag up in a table,
 * works out where its value comes from and calls the entry's setter, which checks the value and
 * stores it. Setters and helpers report a fault by throwing BadValue, which parse_options catches
 * and turns into the result's error text. A new flag needs a table entry, and its line in
 * usage_text has to be added by hand.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "runtime/compat/from_chars.h"

namespace app {

namespace {
// Carries the finished message from wherever a fault is found, through the std::function setters,
// to the catch in parse_options.
struct BadValue {
    std::string message;
};

// Whole-string numbers only: "3x" or " 3" are mistakes, not 3.
template <class T>
T parse_number(const std::string& flag, const std::string& text, const char* what) {
    T value{};
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that does not belong to the number, so for "3x" ptr
    // rests on the x and not on end; a number too large for T comes back as an error in ec.
    auto [ptr, ec] = rt::compat::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw BadValue{flag + " expects " + what + ", got \"" + text + "\""};
    return value;
}

// An empty string in Options means the flag was not given, so "--events=" would be silently
// ignored if it got through.
std::string need_text(const std::string& flag, const std::string& text) {
    if (text.empty()) throw BadValue{flag + " expects a file name"};
    return text;
}

// "WIDTHxHEIGHT", each a whole number of pixels in a range a window can have.
void set_size(Options& o, const std::string& flag, const std::string& text) {
    constexpr int kMin = 64, kMax = 16384;
    const std::string what = "WIDTHxHEIGHT in pixels, each " + std::to_string(kMin) + " to " +
                             std::to_string(kMax) + " (1280x720)";
    // Only the first x splits: "1280x720x2" leaves "720x2" as the height, which parse_number
    // refuses. A missing half, as in "1280x", is refused there as an empty number.
    const auto x = text.find('x');
    if (x == std::string::npos)
        throw BadValue{flag + " expects " + what + ", got \"" + text + "\""};
    const int w = parse_number<int>(flag, text.substr(0, x), what.c_str());
    const int h = parse_number<int>(flag, text.substr(x + 1), what.c_str());
    if (w < kMin || w > kMax || h < kMin || h > kMax)
        throw BadValue{flag + " expects " + what + ", got \"" + text + "\""};
    // Stored only once both numbers have passed, so a refused size never leaves half of itself in
    // the options.
    o.width = w;
    o.height = h;
}

using Setter = std::function<void(Options&, const std::string& flag, const std::string& value)>;

// takes_value makes parse_options find a value before it calls set; a plain switch is handed an
// empty string, which its setter ignores.
struct FlagSpec {
    bool takes_value;
    Setter set;
};

const std::map<std::string, FlagSpec>& flags() {
    static const std::map<std::string, FlagSpec> table = {
        {"--headless", {false, [](Options& o, auto&, auto&) { o.headless = true; }}},
        {"--autoplay", {false, [](Options& o, auto&, auto&) { o.autoplay = true; }}},
        {"--no-ads", {false, [](Options& o, auto&, auto&) { o.no_ads = true; }}},
        {"--mute", {false, [](Options& o, auto&, auto&) { o.mute = true; }}},
        {"--fullscreen", {false, [](Options& o, auto&, auto&) { o.fullscreen = true; }}},
        {"--help", {false, [](Options& o, auto&, auto&) { o.help = true; }}},
        {"--version", {false, [](Options& o, auto&, auto&) { o.version = true; }}},
        {"--level",
         {true,
          [](Options& o, const std::string& f, const std::string& v) {
              int n = parse_number<int>(f, v, "a level number (0 or more)");
              // Only the lower bound can be checked here; run() compares the number with the
              // loaded scene's levels later.
              if (n < 0)
                  throw BadValue{f + " expects a level number (0 or more), got \"" + v + "\""};
              o.level = n;
          }}},
        {"--seed",
         {true,
          [](Options& o, const std::string& f, const std::string& v) {
              o.seed = parse_number<std::uint64_t>(f, v, "a whole number from 0 up");
          }}},
        {"--max-seconds",
         {true,
          [](Options& o, const std::string& f, const std::string& v) {
              double t = parse_number<double>(f, v, "a number of seconds");
              // Written as !(t > 0) because comparisons with NaN are false: a test for t <= 0
              // would let NaN through. Infinity is above 0, hence isfinite.
              if (!(t > 0) || !std::isfinite(t))
                  throw BadValue{f + " expects a number of seconds above 0, got \"" + v + "\""};
              o.max_seconds = t;
          }}},
        {"--size", {true, set_size}},
        {"--monkey",
         {true,
          [](Options& o, const std::string& f, const std::string& v) {
              double t = parse_number<double>(f, v, "a number of seconds");
              if (!(t > 0) || t > kMaxMonkeySeconds)
                  throw BadValue{f + " expects a number of seconds above 0 and up to " +
                                 std::to_string(static_cast<int>(kMaxMonkeySeconds)) + ", got \"" +
                                 v + "\""};
              o.monkey_seconds = t;
          }}},
        {"--scenario", {true, [](Options& o, auto& f, auto& v) { o.scenario = need_text(f, v); }}},
        {"--prefs", {true, [](Options& o, auto& f, auto& v) { o.prefs = need_text(f, v); }}},
        {"--events", {true, [](Options& o, auto& f, auto& v) { o.events = need_text(f, v); }}},
        {"--dump-state",
         {true, [](Options& o, auto& f, auto& v) { o.dump_state = need_text(f, v); }}},
        {"--screenshot",
         {true, [](Options& o, auto& f, auto& v) { o.screenshot = need_text(f, v); }}},
        {"--assets", {true, [](Options& o, auto& f, auto& v) { o.assets = need_text(f, v); }}},
        {"--assets-overlay",
         {true, [](Options& o, auto& f, auto& v) { o.assets_overlay = need_text(f, v); }}},
    };
    return table;
}
}  // namespace

ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string flag = args[i];
            std::optional<std::string> inline_value;
            // The first = ends the name, so "--prefs=a=b" gives the value "a=b".
            if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
                inline_value = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
            }
            auto it = flags().find(flag);
            if (it == flags().end())
                throw BadValue{flag.rfind("-", 0) == 0 ? "unknown option " + flag
                                                       : "unexpected argument \"" + flag + "\""};
            const FlagSpec& spec = it->second;
            std::string value;
            if (spec.takes_value) {
                // The inline form takes the text as it is. A separate argument that starts with
                // "--" counts as the next flag, so a file named like that needs the = form. A
                // single dash is let through: "--level -1" reaches the setter and gets its range
                // message.
                if (inline_value) {
                    value = *inline_value;
                } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                    value = args[++i];
                } else {
                    throw BadValue{flag + " needs a value"};
                }
            } else if (inline_value) {
                throw BadValue{flag + " takes no value"};
            }
            // A repeated flag sets its field again, so the last one wins.
            spec.set(r.options, flag, value);
        }
        // Checked after the walk so that the order of the flags does not matter. --monkey with
        // --autoplay is allowed, since the built-in player takes over after the random input.
        if (r.options.monkey_seconds && !r.options.scenario.empty())
            throw BadValue{"--monkey and --scenario both drive the run; choose one"};
        if (r.options.autoplay && !r.options.scenario.empty())
            throw BadValue{"--autoplay and --scenario both drive the run; choose one"};
    } catch (const BadValue& e) {
        // The first fault ends the walk, and flags before it have already been stored, so use the
        // options only when ok() is true.
        r.error = e.message;
    }
    return r;
}

std::string usage_text() {
    // The defaults and exit codes below are plain text: change them together with Options and the
    // kExit constants.
    return "usage: tidyup [options]\n"
           "  --headless          no window and no audio device; fixed 1/60 s frames\n"
           "  --level N           start in the play scene with level N chosen, as if from the "
           "menu\n"
           "  --scenario FILE     drive the run from a scenario file\n"
           "  --autoplay          a built-in player finishes the game, or the --level\n"
           "  --monkey T          random presses, drags, taps and back keys for T game seconds\n"
           "                      (seeded by --seed); then --autoplay takes over, or the run ends\n"
           "  --seed S            seed of the game's random draws (headless default 1)\n"
           "  --prefs FILE        the persistent store's file\n"
           "  --events FILE       write the event log as JSON lines\n"
           "  --dump-state FILE   write the whole scene as JSON at exit\n"
           "  --screenshot FILE   write a PNG of the last frame at exit\n"
           "  --max-seconds T     stop after T game seconds\n"
           "  --assets DIR        the assets folder (default: the source tree's assets/)\n"
           "  --assets-overlay DIR  a folder searched before the assets folder for scene\n"
           "                      files, levels and pictures (game.json and sounds: --assets)\n"
           "  --no-ads            no adverts\n"
           "  --mute              no sound\n"
           "  --fullscreen        fill the screen\n"
           "  --size WxH          the window's size in pixels (default 1280x720), headless too\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "exit codes: 0 done, 1 a scenario failed or an output was not written,\n"
           "            2 bad command line, 3 bad content\n";
}

}  // namespace app
