/*
 * Feeds argument lists to parse_options and checks the options or the error that comes back. One
 * test reads the defaults, one reads the flags with good values, and a table of bad lines fixes
 * the error texts. The last two cover a flag whose value was forgotten and the usage text.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Taking a vector by value lets the tests write the arguments as a braced list.
ParseResult parse(std::vector<std::string> args) {
    return parse_options(args);
}

TEST(Options, NoArgumentsOpenTheWindowAtTheConsentScreen) {
    const ParseResult r = parse({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.level);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.max_seconds);
    // TIDY_SOURCE_DIR is a string literal, so the compiler joins it with "/assets" into one path.
    EXPECT_EQ(r.options.assets, TIDY_SOURCE_DIR "/assets");
}

TEST(Options, EveryFlagIsRead) {
    // Both ways of giving a value appear: --events=e.jsonl is joined by =, the others follow as
    // the next argument. The seed is 2^64 - 1, the largest unsigned 64-bit number, so reading it
    // through a signed type would fail here.
    const ParseResult r = parse({"--headless",
                                 "--level",
                                 "7",
                                 "--scenario",
                                 "s.txt",
                                 "--seed",
                                 "18446744073709551615",
                                 "--prefs",
                                 "p.txt",
                                 "--events=e.jsonl",
                                 "--dump-state",
                                 "d.json",
                                 "--screenshot",
                                 "s.png",
                                 "--max-seconds",
                                 "2.5",
                                 "--no-ads",
                                 "--mute",
                                 "--fullscreen",
                                 "--assets",
                                 "/tmp/a",
                                 "--help",
                                 "--version"});
    // Stops the test on a parse error, because the checks of single options below would then only
    // repeat that failure.
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless && o.no_ads && o.mute && o.fullscreen && o.help && o.version);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.scenario, "s.txt");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.prefs, "p.txt");
    EXPECT_EQ(o.events, "e.jsonl");
    EXPECT_EQ(o.dump_state, "d.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.max_seconds, 2.5);
    EXPECT_EQ(o.assets, "/tmp/a");
    EXPECT_FALSE(o.autoplay);
    // Parsed separately because the line above has --scenario, and --autoplay together with
    // --scenario is an error.
    EXPECT_TRUE(parse({"--autoplay", "--level=0"}).options.autoplay);
    const ParseResult sized = parse({"--size", "720x1280"});
    EXPECT_EQ(sized.options.width, 720);
    EXPECT_EQ(sized.options.height, 1280);
}

TEST(Options, BadCommandLinesNameTheFlag) {
    // The bad values cover different ways to fail: text that is no number, a number with something
    // after it (3x), one too large for a 32-bit int (99999999999), one beyond the range of a
    // double (1e999), and values that parse as numbers but make no sense as a time limit, such as
    // nan, inf and 0. The sizes add a missing half, a zero, a negative, a third part and a width
    // that is too large.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-h"}, "unknown option -h"},
        {{"level"}, "unexpected argument \"level\""},
        {{"--level"}, "--level needs a value"},
        {{"--level", "three"}, "--level expects a level number"},
        {{"--level", "-1"}, "--level expects a level number (0 or more), got \"-1\""},
        {{"--level", "3x"}, "--level expects a level number"},
        {{"--level", "99999999999"}, "--level expects a level number"},
        {{"--seed", "-5"}, "--seed expects a whole number"},
        {{"--seed", ""}, "--seed expects a whole number"},
        {{"--max-seconds", "0"}, "--max-seconds expects a number of seconds above 0"},
        {{"--max-seconds", "nan"}, "--max-seconds expects a number of seconds above 0"},
        {{"--max-seconds", "inf"}, "--max-seconds expects a number of seconds above 0"},
        {{"--max-seconds", "1e999"}, "--max-seconds expects a number of seconds"},
        {{"--max-seconds", "1,5"}, "--max-seconds expects a number of seconds"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--dump-state="}, "--dump-state expects a file name"},
        {{"--autoplay", "--scenario", "a.txt"}, "choose one"},
        {{"--size", "720"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "720x"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "x1280"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "-720x1280"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "720x1280x3"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "99999x720"}, "--size expects WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        const ParseResult r = parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        // Looks for the text inside the error and does not compare the whole, so an entry may give
        // just the part that matters. A new case should still include the flag's name where the
        // message has it.
        EXPECT_NE(r.error.find(c.message), std::string::npos)
            << "got \"" << r.error << "\", wanted \"" << c.message << "\"";
    }
}

TEST(Options, AFlagIsNeverTakenAsTheValueOfTheOneBefore) {
    // A forgotten file name must not turn the next flag into one.
    const ParseResult r = parse({"--prefs", "--mute"});
    // The two leading dashes make --mute a flag, so --prefs is left without a value. A single dash
    // is treated differently: in the table above "--level -1" takes -1 as the value and then fails
    // the number check.
    EXPECT_EQ(r.error, "--prefs needs a value");
    // With = there is no doubt where the value begins, which leaves a way to pass a file name that
    // starts with dashes.
    const ParseResult eq = parse({"--prefs=--odd-name"});
    ASSERT_TRUE(eq.ok()) << "with = the value is taken as it stands";
    EXPECT_EQ(eq.options.prefs, "--odd-name");
}

TEST(Options, UsageListsEveryFlag) {
    const std::string usage = usage_text();
    // This list is kept by hand: a new option is covered only once its flag is added here.
    for (const char* flag :
         {"--headless", "--level", "--scenario", "--autoplay", "--seed", "--prefs", "--events",
          "--dump-state", "--screenshot", "--max-seconds", "--assets", "--no-ads", "--mute",
          "--fullscreen", "--size", "--help", "--version"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace app
