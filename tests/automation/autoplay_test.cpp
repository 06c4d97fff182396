#include <gtest/gtest.h>

#include <sstream>

#include "runtime/automation/automation.h"
#include "tests/automation/automation_fixture.h"
#include "tests/automation/test_scripts.h"

namespace rt::automation::testing {
namespace {

// A game of three scenes played by taps: consent, a menu whose Play opens the level buttons,
// and a play scene whose room shows Next once its goal is tapped.
struct FakeGame {
    int levels = 2;
    bool room = true;         // the play scene has a room with a strategy
    bool goal = true;         // the room's goal can be tapped
    bool advert = false;      // an advert card covers the end of a level
    bool on_release = false;  // the level buttons act when the pointer goes up
    bool popup = false;       // the menu opens with the quit question showing

    void build(Engine& e, int index) const {
        Scene& s = e.scene();
        add_camera(e);
        if (index == 0) {
            s.create("consent")->add<FakeConsent>();
            auto* accept = add_box(e, "accept", {0, -2, 0})->add<FakeButton>();
            accept->accept = true;
            accept->load = 1;
        } else if (index == 1) {
            GameObject* panel = s.create("panel");
            for (int k = 1; k <= levels; ++k) {
                auto* b = add_box(e, "level" + std::to_string(k), {-4.0f + 2 * k, 0, 0}, panel)
                              ->add<FakeButton>();
                b->level = k;
                b->load = 2;
                b->on_release = on_release;
            }
            panel->set_active(TestGlobals::endlevel);
            add_box(e, "play", {0, -3, 0})->add<FakeButton>()->show = ObjectHandle(panel);
            if (popup) add_box(e, "nobtn", {4, 3, 0})->add<FakeButton>()->hide = true;
        } else {
            if (!room) return;
            s.create("room")->add<AutoplayTestRoom>();
            if (goal) add_box(e, "goal", {3, 3, 0})->add<FakeButton>();
            GameObject* next = add_box(e, "next", {0, -2, 0});
            auto* b = next->add<FakeButton>();
            b->load = 0;
            b->endlevel = true;
            next->set_active(false);
            if (advert) {
                GameObject* close = add_box(e, "adclose", {5, 3, 0});
                close->add<FakeButton>()->hide = true;
                close->set_active(false);
            }
        }
    }
};

FlowNames fake_flow() {
    return {.accept = "accept",
            .play = "play",
            .level_prefix = "level",
            .advert_close = "adclose",
            .next = "next",
            .stay = "nobtn",
            .play_scene = 2};
}

class AutoplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        FakeButton::taps.clear();
        FakeButton::accepted = false;
        TestGlobals::endlevel = false;
        AutoplayTestRoom::goal_tapped = false;
    }

    std::optional<int> play(const FakeGame& game, AutoplayOptions options, int first_scene = 0) {
        engine.set_scene_builder([game](Engine& e, int index) {
            AutoplayTestRoom::goal_tapped = false;
            game.build(e, index);
        });
        engine.load_scene_now(first_scene);
        if (options.flow.next.empty()) options.flow = fake_flow();
        auto driver = make_autoplay_driver(options, out);
        return run(engine, *driver, platform, 60 * 600);
    }

    Engine engine;
    QuietPlatform platform;
    std::ostringstream out;
};

TEST_F(AutoplayRun, PlaysTheWholeGameLevelByLevel) {
    ASSERT_EQ(play(FakeGame{}, {}), 0) << out.str();
    EXPECT_EQ(out.str(), "autoplay: all 2 levels finished: 1, 2\n");
    const std::vector<std::string> want = {"accept", "play",   "level1", "goal",
                                           "next",   "level2", "goal",   "next"};
    EXPECT_EQ(FakeButton::taps, want);
}

// A button that acts on release loads its scene frames after the player's tap is over: in
// between the other level buttons still show and must not be chosen.
TEST_F(AutoplayRun, ChoosesEachLevelOnceWhenButtonsActOnRelease) {
    for (bool reported : {false, true}) {
        SCOPED_TRACE(reported ? "the game reports the level" : "the tapped button counts");
        SetUp();
        out.str("");
        AutoplayOptions options{.flow = fake_flow()};
        if (reported) options.flow.level_played = [](Engine&) { return TestGlobals::level; };
        ASSERT_EQ(play(FakeGame{.levels = 3, .on_release = true}, options), 0) << out.str();
        EXPECT_EQ(out.str(), "autoplay: all 3 levels finished: 1, 2, 3\n");
        const std::vector<std::string> want = {"accept", "play", "level1", "goal", "next", "level2",
                                               "goal",   "next", "level3", "goal", "next"};
        EXPECT_EQ(FakeButton::taps, want);
    }
}

TEST_F(AutoplayRun, FinishesOneLevelStartedInThePlayScene) {
    ASSERT_EQ(play(FakeGame{}, {.level = 2}, 2), 0) << out.str();
    EXPECT_EQ(out.str(), "autoplay: level 2 finished\n");
    EXPECT_EQ(FakeButton::taps, (std::vector<std::string>{"goal", "next"}));
}

// Taking over from a monkey or a person: the quit question is left open and the game is in the
// menu, though one level was asked for.
TEST_F(AutoplayRun, ClosesAQuitQuestionLeftOpenAndGoesBackToItsLevel) {
    ASSERT_EQ(play(FakeGame{.popup = true}, {.level = 2}, 1), 0) << out.str();
    EXPECT_EQ(out.str(), "autoplay: level 2 finished\n");
    EXPECT_EQ(FakeButton::taps,
              (std::vector<std::string>{"nobtn", "play", "level2", "goal", "next"}));
}

TEST_F(AutoplayRun, WithoutLevelButtonsTheConsentAndMenuFlowIsTheGame) {
    ASSERT_EQ(play(FakeGame{.levels = 0}, {}), 0) << out.str();
    EXPECT_EQ(out.str(), "autoplay: consent and menu done; the menu has no level buttons\n");
    EXPECT_EQ(FakeButton::taps, (std::vector<std::string>{"accept", "play"}));
}

TEST_F(AutoplayRun, ClosesTheAdvertCardBeforeNext) {
    ASSERT_EQ(play(FakeGame{.advert = true}, {.level = 1}, 2), 0) << out.str();
    EXPECT_EQ(FakeButton::taps, (std::vector<std::string>{"goal", "adclose", "next"}));
}

TEST_F(AutoplayRun, AStuckLevelEndsWithWhatItWaitedFor) {
    ASSERT_EQ(play(FakeGame{.goal = false}, {.level = 3, .stall_seconds = 2}, 2), 1);
    EXPECT_EQ(out.str(),
              "autoplay: no progress for 2 s in scene 2, level 3 (AutoplayTestRoom); "
              "waiting for \"goal\"\n");
    EXPECT_NEAR(engine.clock().game_seconds(), 2, 0.05);
}

TEST_F(AutoplayRun, APlaySceneWithoutARoomNamesTheStrategiesItKnows) {
    ASSERT_EQ(play(FakeGame{.room = false}, {.stall_seconds = 3}), 1);
    const std::string message = out.str();
    EXPECT_NE(message.find("no progress for 3 s in scene 2, level 1; waiting for a level script "
                           "with an autoplay strategy (registered: AutoplayTestRoom"),
              std::string::npos)
        << message;
}

}  // namespace
}  // namespace rt::automation::testing
