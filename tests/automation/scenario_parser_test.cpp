/*
 * These tests check how scenario text becomes a list of commands, without running any of them. One
 * long scenario covers the accepted forms, with the kind, source line and operands of its
 * commands. A table of faulty lines then checks the error's line number and exact wording.
 */
#include <gtest/gtest.h>

#include "runtime/automation/scenario.h"
#include "tests/automation/test_scripts.h"

namespace rt::automation::testing {
namespace {

TEST(ScenarioParser, ReadsEveryCommand) {
    const Scenario s = parse_scenario_text(R"(# a comment line

wait 1.5
wait_until Probe.instance exists within 60
wait_until scene == 1
tap "mydecobuttons1"   # a comment after a command
press tag:garbage#2
move_to 1.5,-2
move_to box/0
release
drag tag:garbage#2 to dustbin over 0.25
drag item to 3,4
rub duster over tag:walldust#1 for 5
rub duster over tag:walldust#1 until tag:walldust#1.exists == false within 9
rub duster over dirt
key escape
key back
expect "tubhint".alpha == 1
screenshot "out/bath room.png"
)");
    ASSERT_FALSE(s.error) << s.error->line << ": " << s.error->message;
    using K = Command::Kind;
    const std::vector<std::pair<K, int>> kinds_and_lines = {
        {K::Wait, 3},    {K::WaitUntil, 4},  {K::WaitUntil, 5}, {K::Tap, 6},   {K::Press, 7},
        {K::MoveTo, 8},  {K::MoveTo, 9},     {K::Release, 10},  {K::Drag, 11}, {K::Drag, 12},
        {K::Rub, 13},    {K::Rub, 14},       {K::Rub, 15},      {K::Key, 16},  {K::Key, 17},
        {K::Expect, 18}, {K::Screenshot, 19}};
    // Must stop the test on a mismatch, because the loop and the checks below index both lists by
    // position.
    ASSERT_EQ(s.commands.size(), kinds_and_lines.size());
    for (size_t i = 0; i < s.commands.size(); ++i) {
        EXPECT_EQ(s.commands[i].kind, kinds_and_lines[i].first) << i;
        EXPECT_EQ(s.commands[i].line, kinds_and_lines[i].second) << i;
    }
    const auto& c = s.commands;
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_DOUBLE_EQ(c[1].within, 60);
    EXPECT_DOUBLE_EQ(c[2].within, 30);  // the default
    EXPECT_EQ(c[3].subject.name, "mydecobuttons1");
    EXPECT_EQ(c[4].subject.tag_index, 2);
    // A target is either a world point or an object. For "1.5,-2" the selector stays empty and the
    // point is filled in.
    EXPECT_FALSE(c[5].target.selector);
    EXPECT_FLOAT_EQ(c[5].target.point.y, -2);
    EXPECT_EQ(c[6].target.selector->steps, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(c[8].seconds, 0.25);
    EXPECT_EQ(c[8].target.selector->name, "dustbin");
    EXPECT_DOUBLE_EQ(c[9].seconds, 0.5);  // the default glide
    EXPECT_DOUBLE_EQ(c[10].seconds, 5);
    // A rub has three forms: "for" sets the sweep time, "until" sets a condition with a time
    // limit, and a bare rub falls back to 2 seconds.
    EXPECT_FALSE(c[10].condition);
    ASSERT_TRUE(c[11].condition);
    EXPECT_EQ(c[11].condition->text, "tag:walldust#1.exists == false");
    EXPECT_DOUBLE_EQ(c[11].within, 9);
    EXPECT_DOUBLE_EQ(c[12].seconds, 2);
    // "escape" and "back" are two names for the same key code.
    EXPECT_EQ(c[13].key_code, kKeyEscape);
    EXPECT_EQ(c[14].key_code, kKeyEscape);
    EXPECT_EQ(c[16].path, "out/bath room.png");
}

TEST(ScenarioParser, ReportsTheFirstSyntaxErrorWithItsLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Values are checked as well as words: a negative wait and a fractional frame count are
    // refused. The open quote is the fifth character of its line, so columns count from 1. An
    // unregistered class is already a syntax error here, not an expectation that fails later.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait", "expected seconds after wait"},
        {"wait -1", "expected seconds after wait, got \"-1\""},
        {"wait soon", "expected seconds after wait, got \"soon\""},
        {"wait 1 2", "unexpected \"2\" after wait"},
        {"wait_frames", "expected a number of frames after wait_frames"},
        {"wait_frames 1.5",
         "expected a whole number of frames (0 to 1000000) after wait_frames, got \"1.5\""},
        {"tap", "expected an object after tap"},
        {"tap box.x", "a property has no place in \"box.x\""},
        {"tap \"open", "unterminated quote at column 5"},
        {"drag box dustbin", "expected \"to\" after drag box"},
        {"drag box to 1,x", "expected X,Y in world units, got \"1,x\""},
        {"drag box to bin over", "expected seconds after over"},
        {"rub duster dirt", "expected \"over\" after rub duster"},
        {"rub duster over dirt until", "expected a condition"},
        {"key space", "expected escape or back after key"},
        {"expect box.x", "expected one of == != < <= > >= after box.x"},
        {"wait_until scene == 1 within", "expected seconds after within"},
        {"screenshot", "expected a file name after screenshot"},
        {"expect Nope.thing == 1",
         "no class \"Nope\" is registered (quote an object name that has a dot)"},
    };
    for (const Case& c : cases) {
        const Scenario s = parse_scenario_text("wait 1\n# fine so far\n" + std::string(c.line));
        // The error is dereferenced below, so a line that parses by mistake has to end the test
        // here.
        ASSERT_TRUE(s.error) << c.line;
        EXPECT_EQ(s.error->line, 3) << c.line;
        EXPECT_EQ(s.error->message, c.message) << c.line;
    }
}

}  // namespace
}  // namespace rt::automation::testing
