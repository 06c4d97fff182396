// The finale: the whole house shown once the last room without a star is finished, then the
// selection; never for a room that leaves others unfinished, never again on a replay.
#include "shell/all_clean.h"

#include <gtest/gtest.h>

#include "shell/finished_rooms.h"
#include "tests/rooms/play_scene_fixture.h"

namespace game::testing {
namespace {

TEST(AllCleanRule, OnlyTheStarThatCompletesTheHouse) {
    const struct {
        const char* what;
        std::set<int> before, after;
        bool finale;
    } cases[] = {
        {"the tenth star", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {"the last star found in the middle",
         {1, 2, 3, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         true},
        {"a room still without one", {1, 2}, {1, 2, 3}, false},
        {"a replay of a finished house",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         false},
        {"a number past the levels does not fill the house",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 11},
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllClean::completes(c.before, c.after, 10), c.finale) << c.what;
}

class AllCleanInPlay : public PlaySceneTest {
protected:
    void SetUp() override { finished_rooms().clear(); }
    void TearDown() override {
        finished_rooms().clear();
        PlaySceneTest::TearDown();
    }
    rt::GameObject& picture() { return obj("allcleanpicture"); }
    // Finishes the running room and taps Next, as the child would.
    void finish_and_next() {
        Controller::instance->nextbtn();
        run(2);
        Controller::instance->next();
        frame();
    }
    int levels() { return static_cast<int>(Controller::instance->AllLevels.size()) - 1; }
};

TEST_F(AllCleanInPlay, TheLastStarShowsTheWholeHouseThenTheSelection) {
    start_level(4);
    for (int n = 1; n <= levels(); ++n)
        if (n != 4) finished_rooms().insert(n);
    finish_and_next();
    ASSERT_TRUE(picture().active_in_hierarchy());
    EXPECT_EQ(engine.events().count("call", "allclean"), 1);
    EXPECT_EQ(engine.events().count("sound", "allclean"), 1);
    EXPECT_TRUE(obj("allcleanroom10").active_in_hierarchy()) << "every room's picture";
    Controller::instance->next();  // Next tapped again under the house: still one finale
    EXPECT_EQ(engine.events().count("call", "allclean"), 1);
    run(AllClean::kShowSeconds - 0.1);
    EXPECT_EQ(engine.events().count("call", "done"), 0);
    run(0.2);
    EXPECT_EQ(engine.events().count("call", "done"), 1) << "then on to the selection";
}

// Next then goes straight on to the selection, which takes the play scene away.
TEST_F(AllCleanInPlay, NoFinaleWhileARoomIsLeftOrOnAReplay) {
    start_level(2);
    finished_rooms().insert(1);
    finish_and_next();
    EXPECT_EQ(engine.events().count("call", "allclean"), 0);
    EXPECT_EQ(engine.scene().find_any("allcleanpicture"), nullptr) << "the selection came";

    start_level(3);
    for (int n = 1; n <= levels(); ++n) finished_rooms().insert(n);
    finish_and_next();
    EXPECT_EQ(engine.events().count("call", "allclean"), 0) << "the house was already clean";
    EXPECT_EQ(engine.scene().find_any("allcleanpicture"), nullptr);
}

}  // namespace
}  // namespace game::testing
