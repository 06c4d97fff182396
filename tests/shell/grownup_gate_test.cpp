// The grown-up gate on the menu's own scene: the code it asks for, wrong digits, and what it
// guards.
#include <set>

#include <gtest/gtest.h>

#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "shell/grownup_gate.h"
#include "tests/shell/shell_game.h"

namespace game::testing {
namespace {

// These tests drive the gate by taps inside a launched ShellGame. The constructor stores "accept"
// and launches before a test body runs, so open() can tap the menu's "rateus" button straight
// away. The tests then read the expected code from the GrownUpGate component itself and tap its
// digits through type(). Whether the guarded action went ahead is judged by the engine's count of
// "link" events.
class GateTest : public ShellTest {
protected:
    GateTest() {
        game.engine.services().store().set("accept", 1);
        game.launch(0);
        game.run_for(0.3);
    }
    GrownUpGate& gate() { return *game.find("grownupgate")->get<GrownUpGate>(); }
    void open() {
        game.tap("rateus");
        ASSERT_TRUE(game.active("grownupgate"));
    }
    // The key objects are named by digit, so type('7') taps "gatekey7".
    void type(char digit) { game.tap(std::string("gatekey") + digit); }
    // A digit that is not `c`.
    static char other_than(char c) { return c == '9' ? '0' : static_cast<char>(c + 1); }
    int links() { return game.engine.events().count("link"); }

    ShellGame game;
};

TEST_F(GateTest, EachOpeningAsksForThreeDifferentDigitsInWords) {
    std::set<std::string> codes;
    for (int i = 0; i < 6; ++i) {
        open();
        const std::string code = gate().code;
        ASSERT_EQ(code.size(), 3u);
        // A set drops repeats: "725" keeps three characters, while "727" would keep two and fail.
        EXPECT_EQ(std::set<char>(code.begin(), code.end()).size(), 3u) << code;
        EXPECT_EQ(game.find("gateprompt")->get<rt::Text>()->text, GrownUpGate::question(code));
        codes.insert(code);
        game.tap("gateclose");
        ASSERT_FALSE(game.active("grownupgate"));
    }
    // Two differing codes among the six are enough, because random draws may repeat now and then.
    EXPECT_GT(codes.size(), 1u) << "every opening draws a new code";
    EXPECT_EQ(GrownUpGate::question("725"), "Tap the numbers seven, two, five");
}

TEST_F(GateTest, AWrongDigitStartsAgainAndTheThirdWrongTryCloses) {
    open();
    const std::string code = gate().code;
    type(code[0]);
    type(other_than(code[1]));  // wrong: back to the start
    EXPECT_EQ(gate().wrongTries, 1);
    // After a mistake the gate expects code[0] again. The digits of a code all differ, so code[1]
    // is certain to be wrong here.
    type(code[1]);  // not the first digit: wrong again
    EXPECT_EQ(gate().wrongTries, 2);
    EXPECT_TRUE(game.active("grownupgate"));
    // The first dot is back at its faint alpha, so the correct digit typed earlier no longer
    // counts.
    EXPECT_EQ(game.find("gatedot1")->get<rt::SpriteRenderer>()->color.a, 0.25f);
    type(other_than(code[0]));
    EXPECT_FALSE(game.active("grownupgate")) << "three wrong tries close the gate";
    EXPECT_EQ(links(), 0);

    open();  // a fresh start: no wrong tries carried over
    EXPECT_EQ(gate().wrongTries, 0);
    for (char c : gate().code) type(c);
    EXPECT_FALSE(game.active("grownupgate"));
    EXPECT_EQ(links(), 1);
}

TEST_F(GateTest, SwitchedOffInTheSettingsItOpensAtOnce) {
    game.engine.services().app().grownup_gate = false;
    game.tap("rateus");
    EXPECT_FALSE(game.active("grownupgate"));
    EXPECT_EQ(links(), 1);
}

}  // namespace
}  // namespace game::testing
