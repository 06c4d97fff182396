// The menu's panels, the level number and the advert set-up across menu starts.
#include <gtest/gtest.h>

#include "shell/game_manager.h"
#include "shell/my_ads.h"
#include "shell/ui.h"
#include "tests/shell/shell_game.h"

namespace game::testing {
namespace {

// The base class resets the shell's class-wide state before the game member is built, and again
// after it is destroyed.
class Menu : public ShellTest {
protected:
    // With this stored, scene 0 passes on without a tap. The advert test sets it back to 0 and has
    // to tap the button itself.
    Menu() { game.engine.services().store().set("accept", 1); }
    // A menu start as from Next: scene 0 passes on to the menu at once, whose start runs on its
    // first frame.
    void open_menu() {
        game.launch(0);
        game.frame();
        ASSERT_EQ(game.engine.scene_index(), 1);
        game.frame();
    }
    // Both panels are checked, so two open at once count as neither.
    bool on_selection() { return game.active("selection") && !game.active("menu"); }
    bool on_main() { return game.active("menu") && !game.active("selection"); }
    ShellGame game;
};

TEST_F(Menu, AFinishedLevelOpensTheSelectionAtEveryStartUntilHome) {
    GameManager::Instance().endlevel = true;
    open_menu();
    EXPECT_TRUE(on_selection());
    open_menu();
    EXPECT_TRUE(on_selection()) << "the flag is only cleared by Home";

    game.tap("home");
    EXPECT_TRUE(on_main());
    EXPECT_FALSE(GameManager::Instance().endlevel);
    open_menu();
    EXPECT_TRUE(on_main());
}

TEST_F(Menu, HomeClosesThePopupBeforeClearingTheFlag) {
    GameManager::Instance().endlevel = true;
    open_menu();
    game.press_back_key();
    ASSERT_TRUE(game.active("exitpoup"));
    // Called by name on the ui object, without a pointer press, while the popup is open.
    rt::call_named(game.find("ui"), "home");
    EXPECT_FALSE(game.active("exitpoup"));
    EXPECT_TRUE(on_main());
    EXPECT_FALSE(GameManager::Instance().endlevel);
}

TEST_F(Menu, TheLevelReadsZeroAfterEveryMenuStart) {
    for (int chosen : {0, 3, 8, -1}) {
        for (bool after_level : {false, true}) {
            // Set again before each start, so the zero left by the previous start can't make the
            // check pass for 3, 8 or -1.
            UI::level = chosen;
            GameManager::Instance().endlevel = after_level;
            open_menu();
            EXPECT_EQ(UI::level, 0) << "chosen " << chosen << ", after a level " << after_level;
        }
    }
}

TEST_F(Menu, TheAdvertServiceIsInitialisedOncePerProcessWithTheFirstIdentifiers) {
    // Takes the path of a first launch, where the player has yet to accept, before the three later
    // menu visits.
    game.engine.services().store().set("accept", 0);
    game.launch(0);
    game.run_for(0.2);
    game.tap("accept");
    for (int visit = 0; visit < 3; ++visit) {
        open_menu();
        game.run_for(0.2);
    }
    // A later set-up object with other identifiers changes nothing either.
    rt::GameObject* other = game.engine.scene().create("other ads");
    auto* later = other->add<MyAds>();
    // The identifiers are changed before the next frame, so they are in place when the new object
    // starts.
    later->PSTovixID = "someone-else";
    later->GooglePackage = "com.example.other";
    game.run_for(0.2);

    // Still one after three menu visits and the extra set-up object, and the game id is the one
    // from the settings.
    EXPECT_EQ(game.ads->initialize_count, 1);
    EXPECT_EQ(game.ads->game_id, game.files.settings().ad_game_id_android);
    EXPECT_FALSE(game.ads->test_mode);
    EXPECT_EQ(game.engine.events().count("advert", "initialize"), 1);
    MyAds::RateUs(game.engine);
    // The address is read from the newest event, so nothing may be logged between the call and
    // this line. It must still hold the settings' identifier, not the later object's package.
    EXPECT_EQ(game.engine.events().events().back().value,
              "market://details?id=" + game.files.settings().store_identifier);
}

TEST_F(Menu, AnUnsupportedServiceIsNeverInitialised) {
    // Has to be set before the menu opens, because the set-up runs as the menu starts.
    game.ads->is_supported = false;
    open_menu();
    game.run_for(0.2);
    EXPECT_EQ(game.ads->initialize_count, 0);
    EXPECT_EQ(game.engine.events().count("advert", "initialize"), 0);
}

}  // namespace
}  // namespace game::testing
