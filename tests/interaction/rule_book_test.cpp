// The rule books: each room's rules are asked only for that room, in the order the room added
// them, and a rule that would make two of one room's rules ambiguous is refused with a message
// that names both. The books used here are made for the test, so nothing is left in the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/contact_rules.h"
#include "interaction/dg_rules.h"
#include "interaction/kitchen_contact_rules.h"
#include "interaction/kitchen_drag_rules.h"
#include "interaction/rule_book.h"

namespace game::testing {
namespace {

TEST(RuleBook, EachRoomIsAskedOnlyForItsOwnRulesInTheOrderAdded) {
    RuleBook<int> book("numbers");
    for (auto [room, n] :
         std::vector<std::pair<const char*, int>>{{"A", 1}, {"B", 2}, {"A", 3}, {"C", 4}, {"A", 5}})
        EXPECT_EQ(book.add(room, n), "");
    std::vector<int> seen;
    book.for_each("A", [&](int n) { seen.push_back(n); });
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 5}));
    seen.clear();
    EXPECT_TRUE(book.first("A", [&](int n) {
        seen.push_back(n);
        return n == 3;
    }));
    EXPECT_EQ(seen, (std::vector<int>{1, 3})) << "the rest are not asked";
    EXPECT_FALSE(book.first("D", [](int) { return true; })) << "a room with no rules";
}

// Copies of the game's books hold the real rooms' rules and the real clash tests; a rule added to
// a copy never reaches the game.
template <class Rule>
void expect_refused_then_taken_elsewhere(RuleBook<Rule> book, const char* room, Rule rule,
                                         const std::vector<std::string>& named) {
    const std::string problem = book.add(room, rule);
    EXPECT_NE(problem.find(std::string("room ") + room), std::string::npos) << problem;
    for (const std::string& n : named)
        EXPECT_NE(problem.find(n), std::string::npos) << problem << " should name " << n;
    EXPECT_EQ(book.add("OtherFixtureRoom", rule), "") << "another room may use the same names";
}

TEST(RuleBook, AmbiguousRulesOfOneRoomAreRefusedNamingBoth) {
    expect_refused_then_taken_elsewhere(touch_rules(), "Bathroom",
                                        TouchRule{.me = "dustbin", .their_tag = "garbage"},
                                        {"dustbin on garbage and dustbin on garbage"});
    expect_refused_then_taken_elsewhere(rub_rules(), "Bathroom",
                                        RubRule{.tool = "duster", .dirt_tag = "walldust"},
                                        {"duster on walldust and duster on walldust"});
    expect_refused_then_taken_elsewhere(kitchen_enter_rules(), "Sink",
                                        KitchenEnterRule{.me = "sinkbottle", .their_name = "dust2"},
                                        {"sinkbottle on dust2 and sinkbottle on dust2"});
    expect_refused_then_taken_elsewhere(kitchen_stay_rules(), "Kitchen",
                                        KitchenStayRule{.tool = "cloth", .dirt_tag = "dustfloor"},
                                        {"cloth on dustfloor and cloth on dustfloor"});
    // A single name inside a numbered family, and two families that share a member.
    expect_refused_then_taken_elsewhere(
        kitchen_drag_rows(), "Stove", KitchenDragRow{.name = "tool2"}, {"tool1..tool3 and tool2"});
    expect_refused_then_taken_elsewhere(kitchen_drag_rows(), "Kitchen",
                                        KitchenDragRow{.tag = "garbage"},
                                        {"tag garbage and tag garbage"});
    expect_refused_then_taken_elsewhere(
        kitchen_snap_families(), "Cafe",
        KitchenSnapFamily{.items = "mystore", .hints = "x", .count = 2},
        {"mystore1..mystore18 and mystore1..mystore2", "mystore1"});
    expect_refused_then_taken_elsewhere(dg_rows(), "Commmode", DgRows{}, {"row functions"});
}

TEST(RuleBook, RulesThatOnlyLookAlikeAreTaken) {
    RuleBook<KitchenEnterRule> enter = kitchen_enter_rules();
    EXPECT_EQ(enter.add("Sink", {.me = "sinkbottle", .their_name = "dust3"}), "");
    EXPECT_EQ(enter.add("Sink", {.me = "sinkbottle", .their_tag = "dust1"}), "")
        << "a tag is not a name";
    RuleBook<KitchenDragRow> rows = kitchen_drag_rows();
    EXPECT_EQ(rows.add("Stove", {.name = "tool", .count = 0}), "") << "tool is not tool1..tool3";
    EXPECT_EQ(rows.add("Stove", {.name = "tool4"}), "");
    RuleBook<RubRule> rubs = rub_rules();
    EXPECT_EQ(rubs.add("Bathroom", {.tool = "duster", .dirt_tag = "dustfloor"}), "");
}

// What the game checks at start-up: the real rooms' rules are sound and every key names a room.
TEST(RuleBook, TheRoomsRegisterNoProblem) {
    EXPECT_EQ(rule_problems(), std::vector<std::string>{});
    EXPECT_GT(touch_rules().size(), 0u);
}

TEST(RuleBook, AKeyThatIsNoScriptClassIsAProblem) {
    const std::vector<std::string> problems =
        unknown_room_keys({"FixtureRoom", "NoSuchRoom", "BoxCollider"});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"NoSuchRoom\", which is no script class"), std::string::npos);
    EXPECT_NE(problems[1].find("\"BoxCollider\""), std::string::npos) << "a component, no script";
}

}  // namespace
}  // namespace game::testing
