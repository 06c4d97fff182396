// The stars of finished rooms outlast the run: kept in the store file, read at the next launch,
// shown on the selection; a store from before stars were kept reads as no stars.
#include <fstream>

#include <gtest/gtest.h>

#include "shell/controller.h"
#include "shell/finished_rooms.h"
#include "shell/game_manager.h"
#include "shell/ui.h"
#include "tests/shell/shell_game.h"
#include "tests/support/scratch_dir.h"

namespace game::testing {
namespace {

class Stars : public ShellTest {
protected:
    // Finishes `room` in a game whose store is the file at `path`.
    void finish_room(const std::string& path, int room) {
        ShellGame game(path);
        game.engine.services().store().set("accept", 1);
        UI::level = room;
        game.launch(2);
        game.frame();
        ASSERT_TRUE(Controller::instance);
        Controller::instance->nextbtn();
        Controller::instance->nextbtn();  // a second celebration of the same room
        EXPECT_EQ(game.engine.events().count("store", finished_room_key(room)), 1)
            << "a star already kept is not written again";
    }
    // Whether the selection draws the star on the button of `room`.
    static bool star_shown(ShellGame& game, int room) {
        rt::GameObject* button = game.find("level" + std::to_string(room));
        if (!button) {
            ADD_FAILURE() << "no button for room " << room;
            return false;
        }
        for (rt::GameObject* child : button->children())
            if (child->name() == "done") return child->active_in_hierarchy();
        ADD_FAILURE() << "the button of room " << room << " has no star";
        return false;
    }
    rt_test::ScratchDir scratch;
};

TEST_F(Stars, AFinishedRoomShowsItsStarAtTheNextLaunch) {
    const std::string path = scratch.file("prefs.txt");
    finish_room(path, 3);
    reset_shell_state();  // a new process: nothing but the file remains
    ASSERT_TRUE(finished_rooms().empty());

    ShellGame game(path);
    load_finished_rooms(game.engine.services().store());
    GameManager::Instance().endlevel = true;  // so the menu opens on the selection
    game.launch(0);
    game.frame();
    game.frame();
    ASSERT_TRUE(game.active("selection"));
    EXPECT_TRUE(star_shown(game, 3));
    EXPECT_FALSE(star_shown(game, 1));
    EXPECT_FALSE(star_shown(game, 2));
    EXPECT_EQ(game.engine.services().store().get("accept"), 1) << "the consent stays too";
}

TEST_F(Stars, WhatAStoreFileReadsAs) {
    struct Case {
        const char* file;
        std::set<int> stars;
    };
    const Case cases[] = {
        {"", {}},
        {"accept 1\n", {}},  // written before stars were kept
        {"accept 1\nroom_done.2 1\nroom_done.5 1\n", {2, 5}},
        {"room_done.0 1\nroom_done.99 1\n", {0, 99}},
        {"room_done.2 0\nroom_done.3 7\nroom_done.4 -1\n", {}},  // only 1 marks a finished room
        {"room_done.100 1\nroom_done.-1 1\nroom_done.x 1\n", {}},
        {"room_done.3 1 more\nroom_done.4 1\ngarbage\n", {4}},  // a damaged line costs only itself
    };
    for (const Case& c : cases) {
        const std::string path = scratch.file("prefs.txt");
        std::ofstream(path, std::ios::trunc) << c.file;
        rt::Store store(path);
        load_finished_rooms(store);
        EXPECT_EQ(finished_rooms(), c.stars) << "the file:\n" << c.file;
    }
}

TEST_F(Stars, ALoadReplacesWhatWasInMemory) {
    finish_room(scratch.file("first.txt"), 2);
    ASSERT_EQ(finished_rooms(), std::set<int>{2});
    rt::Store other(scratch.file("other.txt"));
    other.set(finished_room_key(6), 1);
    load_finished_rooms(other);
    EXPECT_EQ(finished_rooms(), std::set<int>{6});
}

}  // namespace
}  // namespace game::testing
