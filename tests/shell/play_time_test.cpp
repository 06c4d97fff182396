// The play-time limit across launches: a launch while the break lasts comes back to it, one
// after it starts as usual; a damaged clock stamp never locks the game.
#include <gtest/gtest.h>

#include "shell/family_settings.h"
#include "shell/play_time.h"
#include "shell/scenes.h"
#include "tests/shell/shell_game.h"
#include "tests/support/scratch_dir.h"

namespace game::testing {
namespace {

class PlayTimeTest : public ShellTest {
protected:
    PlayTimeTest() {
        set_wall_clock([this] { return now; });
    }
    // A new process on the same store file, launched at the consent scene as the app does.
    int launch_at(long long seconds) {
        now = seconds;
        reset_play_time_for_tests();
        set_wall_clock([this] { return now; });
        ShellGame game(store);
        game.launch(kConsentScene);
        game.frame();
        return game.engine.scene_index();
    }
    void prepare(int limit_minutes, long long break_started) {
        ShellGame game(store);
        game.engine.services().store().set("accept", 1);
        set_play_limit_minutes(game.engine, limit_minutes);
        game.engine.services().store().set(kBreakStartedKey, static_cast<int>(break_started));
    }

    rt_test::ScratchDir scratch;
    std::string store = scratch.file("prefs.txt");
    long long now = 1'800'000'000;
};

TEST_F(PlayTimeTest, ALaunchWithinTheBreakComesBackToItAndOneAfterStartsAsUsual) {
    const long long started = 1'800'000'000;
    prepare(10, started);
    const struct {
        long long at;
        int scene;
    } launches[] = {
        {started + 1, kBreakScene},
        {started + 10 * 60 - 1, kBreakScene},
        {started + 10 * 60, kMenuScene},
        {started - 60, kBreakScene},          // the clock went back a little
        {started - 10 * 60 - 1, kMenuScene},  // or a lot: the break cannot last for ever
    };
    for (const auto& l : launches) EXPECT_EQ(launch_at(l.at), l.scene) << l.at - started;

    prepare(0, started);  // the parents switched the limit off: no break
    EXPECT_EQ(launch_at(started + 1), kMenuScene);
}

TEST_F(PlayTimeTest, TheTimeIsUpInTheMenuAtOnceAndCountsNoGap) {
    ShellGame game;
    game.engine.services().store().set("accept", 1);
    game.engine.services().run().play_limit_minutes = 1;
    game.launch(kConsentScene);
    game.frame();
    ASSERT_EQ(game.engine.scene_index(), kMenuScene);
    game.engine.step(30);  // the page was hidden for half a minute: one frame, not play
    game.engine.input().begin_frame();
    EXPECT_LT(played_seconds(), 1);
    game.run_for(59);
    EXPECT_EQ(game.engine.scene_index(), kMenuScene);
    game.run_for(1.5);
    EXPECT_EQ(game.engine.scene_index(), kBreakScene);
    EXPECT_EQ(game.engine.services().store().get(kBreakStartedKey), static_cast<int>(now));
}

}  // namespace
}  // namespace game::testing
