// The consent gate and the road between the scenes, on the game's own scene files.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/shell/shell_game.h"
#include "tests/support/scratch_dir.h"

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

class ConsentFlow : public ShellTest {};

TEST_F(ConsentFlow, AcceptPassesTheConsentThenStoresItBeforeTheMenuLoads) {
    ShellGame game;
    game.launch(0);
    game.run_for(0.5);
    ASSERT_EQ(game.engine.scene_index(), 0);
    game.tap("accept");
    ASSERT_EQ(game.engine.scene_index(), 1);

    const int metadata = game.first_event("advert", "metadata");
    const int stored = game.first_event("store", "accept");
    const int menu = game.first_event("scene", "1");
    ASSERT_GE(metadata, 0);
    EXPECT_LT(metadata, stored);
    EXPECT_LT(stored, menu) << "a crash while the menu loads must not lose the consent";
    EXPECT_EQ(game.engine.services().store().get("accept"), 1);
    EXPECT_EQ(game.ads->calls.front(), "initialize house-ads-android");
    EXPECT_NE(
        std::find(game.ads->calls.begin(), game.ads->calls.end(), "metadata gdpr consent true"),
        game.ads->calls.end());
}

// Two launches in a row on one store file, as two runs of the game would be.
TEST_F(ConsentFlow, ALaterLaunchWithTheSameStoreFileGoesStraightToTheMenu) {
    rt_test::ScratchDir scratch;
    const std::string store = scratch.file("prefs.txt");
    {
        ShellGame first(store);
        first.launch(0);
        first.tap("accept");
        ASSERT_EQ(first.engine.scene_index(), 1);
    }
    reset_shell_state();  // a new process

    ShellGame second(store);
    second.launch(0);
    // The decision is made while the consent scene is created: the menu replaces it before any
    // frame runs, so nothing of the consent screen starts, updates or is drawn.
    EXPECT_EQ(second.engine.scene_index(), 1);
    EXPECT_EQ(second.engine.pending_load(), std::nullopt);
    EXPECT_EQ(second.scene_loads(), (Strings{"0", "1"}));
    const auto& events = second.engine.events().events();
    EXPECT_EQ(events[second.first_event("scene", "0")].frame,
              events[second.first_event("scene", "1")].frame);
    second.frame();
    EXPECT_EQ(second.engine.scene_index(), 1) << "the first frame drawn is the menu's";
    EXPECT_EQ(second.engine.events().count("call"), 0) << "nothing on the consent screen acted";
    EXPECT_EQ(second.engine.events().count("store"), 0);
    EXPECT_TRUE(second.active("menu"));
    std::filesystem::remove(store);
}

TEST_F(ConsentFlow, NextFromALevelPassesThroughTheConsentSceneInTheSameFrame) {
    ShellGame game;
    game.engine.services().store().set("accept", 1);
    game.launch(0);
    game.frame();
    rt::call_named(game.find("ui"), "myselect", rt::Arg{0});
    game.frame();
    ASSERT_EQ(game.engine.scene_index(), 2);
    const int music_plays = game.engine.events().count("sound", "music");
    game.engine.events().clear();

    rt::call_named(game.find("controller"), "next");
    game.frame();
    EXPECT_EQ(game.scene_loads(), (Strings{"0", "1"}));
    const auto& events = game.engine.events().events();
    const int consent = game.first_event("scene", "0");
    const int menu = game.first_event("scene", "1");
    ASSERT_GE(consent, 0);
    // The consent scene's second music keeper goes without a note: nothing in between.
    ASSERT_EQ(menu, consent + 1);
    EXPECT_EQ(events[consent].frame, events[menu].frame);
    EXPECT_EQ(music_plays, 1);
    EXPECT_EQ(game.engine.events().count("sound", "music"), 0) << "the music did not restart";
}

}  // namespace
}  // namespace game::testing
