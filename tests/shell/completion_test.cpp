// The level host's celebration on the game's play scene: the advert half a second later, Next,
// and a second call of the celebration.
#include <gtest/gtest.h>

#include "shell/controller.h"
#include "shell/game_manager.h"
#include "tests/shell/shell_game.h"

namespace game::testing {
namespace {

constexpr float kTolerance = 1e-3f;

class Completion : public ShellTest {
protected:
    Completion() {
        game.engine.services().store().set("accept", 1);
        game.launch(2);
        game.frame();
        next = game.find("next");
    }
    // Runs until "next" has come down into the picture.
    void until_next_on_screen() {
        for (int n = 0; n < 120 && next->position().y > 4; ++n) game.frame();
        ASSERT_LE(next->position().y, 4) << "Next never came into view";
    }
    double now() { return game.engine.clock().game_seconds(); }

    ShellGame game;
    rt::GameObject* next = nullptr;
};

TEST_F(Completion, TheAdvertIsAskedForHalfASecondAfterTheCelebration) {
    ASSERT_TRUE(Controller::instance);
    Controller::instance->nextbtn();
    const double done = now();
    // Every frame that ends before the half second is over shows nothing; the next one shows it.
    while (now() + ShellGame::kFrame < done + 0.5 - 1e-6) {
        game.frame();
        ASSERT_EQ(game.ads->show_count, 0) << "shown early, " << now() - done << " s after";
    }
    game.frame();
    EXPECT_EQ(game.ads->show_count, 1);
    EXPECT_EQ(game.ads->endlevel_at_show, std::vector<bool>{true});
    EXPECT_EQ(game.engine.events().count("advert", "show"), 1);
}

TEST_F(Completion, NextTappedWithinHalfASecondDropsTheAdvertRequest) {
    Controller::instance->nextbtn();
    const double done = now();
    until_next_on_screen();
    game.tap("next");
    ASSERT_LT(now() - done, 0.5) << "the tap must land before the request falls due";
    EXPECT_EQ(game.engine.scene_index(), 1);
    game.run_for(2);
    EXPECT_EQ(game.ads->show_count, 0);
    EXPECT_EQ(game.engine.events().count("advert", "show"), 0);
    EXPECT_TRUE(GameManager::Instance().endlevel);
    EXPECT_TRUE(game.active("selection")) << "back from a level: the selection shows";
}

TEST_F(Completion, ASecondCelebrationRepeatsAllButTheMoveOfNext) {
    const rt::Vec3 authored = next->position();
    Controller::instance->nextbtn();
    const double first = now();
    game.run_for(0.5);
    Controller::instance->nextbtn();
    EXPECT_EQ(game.engine.tweens().count(*next, rt::TweenKind::Move), 1);

    // The first move runs on: Next lands one second after the first call, not the second.
    while (now() < first + 1 + 1e-6) game.frame();
    EXPECT_NEAR(next->position().y, Controller::kNextLandingY, kTolerance);
    EXPECT_NEAR(next->position().x, authored.x, kTolerance);
    EXPECT_NEAR(next->position().z, authored.z, kTolerance);
    EXPECT_EQ(game.engine.tweens().count(*next), 0);

    game.run_for(1);
    const rt::EventLog& log = game.engine.events();
    EXPECT_EQ(log.count("call", "nextbtn"), 2);
    EXPECT_EQ(log.count("particles", "taskparticles"), 2);
    EXPECT_EQ(log.count("sound", "celebrate1") + log.count("sound", "celebrate2"), 2);
    EXPECT_EQ(game.ads->show_count, 2) << "this service always has another advert ready";
}

TEST_F(Completion, BothCelebrationSoundsAreHeard) {
    int heard[3] = {};
    for (int n = 0; n < 40; ++n) {
        Controller::instance->nextbtn();
        game.frame();
    }
    heard[1] = game.engine.events().count("sound", "celebrate1");
    heard[2] = game.engine.events().count("sound", "celebrate2");
    EXPECT_EQ(heard[1] + heard[2], 40);
    EXPECT_GT(heard[1], 5);
    EXPECT_GT(heard[2], 5);
}

}  // namespace
}  // namespace game::testing
