// The proof that a room is one unit: the test room, compiled only into the tests and given to
// the game by an assets overlay, is played as level 11 by the whole-game player next to the ten
// real levels, though its tool and dirt carry the bathroom's names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run.h"
#include "runtime/content/scene_loader.h"
#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "tests/rooms/play_scene_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/test_room/test_room_overlay.h"
#include "tests/test_room/window_room.h"

namespace game::testing {
namespace {

struct GameRun {
    int code;
    std::string err;
};

GameRun play(const std::vector<std::string>& extra) {
    rt_test::ScratchDir overlay;
    write_test_room_overlay(overlay.path().string());
    std::vector<std::string> args = {"--headless", "--assets-overlay", overlay.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ::testing::internal::CaptureStderr();
    const int code = app::run_command_line(args);
    return {code, ::testing::internal::GetCapturedStderr()};
}

TEST(TestRoom, TheWholeGamePlaysItAsLevelElevenAfterTheTenRealOnes) {
    const GameRun r = play({"--autoplay"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("all 11 levels finished: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11"),
              std::string::npos)
        << r.err;
}

TEST(TestRoom, ItsOwnLevelPlaysThroughAlone) {
    const GameRun r = play({"--level", "11", "--autoplay"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("level 11 finished"), std::string::npos) << r.err;
}

// Its duster wipes its own smudges by its own rule: the window counts, and the bathroom's rule
// for the same names never acts (it would count the bathroom, which does not run).
TEST(TestRoom, ItsDusterIsNotTakenByTheBathroomsRuleForTheSameNames) {
    rt_test::ScratchDir overlay;
    write_test_room_overlay(overlay.path().string());
    GameManager::reset_for_tests();
    UI::level = kTestRoomLevel;
    rt::Engine engine;
    rt::load_scene_file(engine.scene(), {TIDY_SOURCE_DIR "/assets", {}, overlay.path().string()},
                        "scenes/play.json");
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);
    WindowRoom* room = running_room<WindowRoom>();
    ASSERT_NE(room, nullptr);
    rt::GameObject* duster = engine.scene().find("duster");
    rt::GameObject* smudge = engine.scene().find("walldust1");
    ASSERT_TRUE(duster && smudge);
    for (int i = 0; i < 200 && smudge->get<rt::BoxCollider>(); ++i) {
        duster->set_position(smudge->position() + rt::Vec3{i % 2 ? 0.05f : -0.05f, -0.5f, 0});
        engine.step(rt::Engine::kPhysicsStep);
    }
    EXPECT_EQ(room->wiped, 1);
    EXPECT_EQ(engine.scene().find("walldust2")->get<rt::BoxCollider>()->enabled(), true);
    UI::level = 0;
    GameManager::reset_for_tests();
}

}  // namespace
}  // namespace game::testing
