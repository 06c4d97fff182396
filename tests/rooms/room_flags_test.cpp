// The level host is the one place the room flags change: whatever flags the last room left, a
// level begins with its own room's flag up (for the rooms that have one) and every other down.
#include <gtest/gtest.h>

#include "rooms/bathroom/bathroom.h"
#include "rooms/pipe/pipe_scene.h"
#include "rooms/toilet/commmode.h"
#include "tests/rooms/play_scene_fixture.h"

namespace game::testing {
namespace {

TEST(RoomFlags, EachLevelBeginsWithOnlyItsOwnRoomsFlag) {
    struct Case {
        int level;
        bool bathroom, commode, pipe;
    };
    const Case cases[] = {{1, true, false, false},  {2, false, true, false},
                          {3, false, false, false}, {4, false, false, false},
                          {7, false, false, false}, {9, false, false, true},
                          {10, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameManager::reset_for_tests();
        RoomFlags& flags = GameManager::Instance().rooms;
        flags = {.commode_scene = true, .pipe_scene = true, .bathroom_scene = true};
        rt::Engine engine;
        start_play_scene(engine, c.level);
        const Controller* host = Controller::instance.get();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->room(), nullptr) << "every level root has its room manager";
        EXPECT_EQ(host->level_root.get(), &host->room()->object());
        EXPECT_EQ(flags.bathroom_scene, c.bathroom);
        EXPECT_EQ(flags.commode_scene, c.commode);
        EXPECT_EQ(flags.pipe_scene, c.pipe);
    }
    UI::level = 0;
    GameManager::reset_for_tests();
}

}  // namespace
}  // namespace game::testing
