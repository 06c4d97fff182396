/*
 * Checks how run_loop ends a run and what the set-up before it leaves behind. The loop tests share
 * a fixture that joins a real engine and scene files to a headless platform, so they can compare
 * the exit code with the frames stepped and drawn. A run ends here through a failed scene load, a
 * quit, a time limit or a driver's own code. The remaining tests call choose_level and
 * set_up_services directly, without running a frame.
 */
#include "app/game_loop.h"

#include <gtest/gtest.h>

#include "app/options.h"
#include "app/services_setup.h"
#include "runtime/content/scene_files.h"
#include "runtime/engine.h"
#include "runtime/platform/driver.h"
#include "runtime/platform/headless/headless_platform.h"
#include "shell/finished_rooms.h"
#include "tests/app/app_probes.h"
#include "tests/content/content_probe.h"
#include "tests/support/scratch_dir.h"

namespace app {
namespace {

struct LoopTest : ::testing::Test {
    LoopTest() : files(fixture_dir, rt::load_game_settings(fixture_dir)) { files.install(engine); }
    int run(LoopLimits limits, rt::Driver* driver = nullptr) {
        return run_loop(engine, platform, driver, files, limits);
    }
    // Members are initialised in the order they are declared, so fixture_dir must stay above
    // files, whose initialiser reads it.
    const std::string fixture_dir = rt_test::fixture("switching");
    rt::SceneFiles files;
    rt::Engine engine;
    rt::HeadlessPlatform platform;
};

TEST_F(LoopTest, ALoadThatFailsDuringPlayEndsTheRunWithExitCode3AtTheEndOfTheFrame) {
    engine.load_scene_now(0);
    // The starting scene must load cleanly, so that the failure below can only come from the
    // switch during play.
    ASSERT_FALSE(files.failed());
    ::testing::internal::CaptureStderr();
    const int code = run({.max_game_seconds = 10});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, kExitBadContent);
    EXPECT_EQ(engine.clock().frame(), 1) << "the switch is asked for on the first frame";
    EXPECT_EQ(platform.frames_rendered(), 0) << "the failed frame is not drawn";
    EXPECT_TRUE(engine.scene().empty());
    EXPECT_NE(err.find("broken.json: menu/play: components[0]: unknown component type \"Nope\""),
              std::string::npos)
        << err;
}

TEST_F(LoopTest, QuitEndsTheRunAndIsLogged) {
    engine.load_scene_now(2);
    EXPECT_EQ(run({.max_game_seconds = 10}), kExitOk);
    EXPECT_EQ(engine.clock().frame(), 3);
    EXPECT_EQ(engine.events().count("quit"), 1);
}

TEST_F(LoopTest, TheTimeLimitCountsGameSeconds) {
    engine.scene().create("nothing");
    EXPECT_EQ(run({.max_game_seconds = 1}), kExitOk);
    EXPECT_EQ(engine.clock().frame(), 60) << "sixty frames of 1/60 s, rounding notwithstanding";
    EXPECT_EQ(platform.frames_rendered(), 60);
}

TEST_F(LoopTest, AStoppedGameClockStillEnds) {
    // At scale 0 game seconds stand still and the 0.5 s limit is never reached; the guard on real
    // seconds ends the run instead, to within one frame.
    engine.clock().set_time_scale(0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({.max_game_seconds = 0.5}), kExitOk);
    ::testing::internal::GetCapturedStderr();
    EXPECT_NEAR(engine.clock().real_seconds(), real_seconds_guard(0.5), 1.0 / 60);
}

TEST_F(LoopTest, TheDriverEndsTheRunWithItsCode) {
    struct StopAt : rt::Driver {
        int before = 0, after = 0;
        std::optional<int> before_frame(rt::Engine&, rt::Platform&) override {
            // The fifth call returns code 1 before its frame is stepped, so only four frames reach
            // after_frame and the clock.
            return ++before == 5 ? std::optional<int>(1) : std::nullopt;
        }
        std::optional<int> after_frame(rt::Engine&, rt::Platform&) override {
            ++after;
            return std::nullopt;
        }
    } driver;
    EXPECT_EQ(run({}, &driver), 1);
    EXPECT_EQ(driver.after, 4);
    EXPECT_EQ(engine.clock().frame(), 4) << "the frame the driver stopped is not run";
}

TEST(ChooseLevel, WritesTheMenusClassWideLevel) {
    // An empty string means success; otherwise the returned text says whether the class or its
    // level field was not found.
    EXPECT_EQ(choose_level(4, "LevelMenuProbe"), "");
    EXPECT_EQ(rt_test::LevelMenuProbe::level, 4);
    EXPECT_NE(choose_level(4, "NoMenuHere").find("NoMenuHere"), std::string::npos);
    EXPECT_NE(choose_level(4, "ContentProbe").find("no class-wide field \"level\""),
              std::string::npos);
}

TEST(ServicesSetup, SeedsStoreAndRunSettings) {
    rt::Engine engine;
    Options o;
    o.headless = true;
    o.no_ads = true;
    o.mute = true;
    rt::GameSettings s;
    s.app_identifier = "org.example.clean";
    ASSERT_EQ(set_up_services(engine, o, s), "");
    EXPECT_EQ(engine.services().app().identifier, "org.example.clean");
    EXPECT_TRUE(engine.services().run().no_ads);
    EXPECT_TRUE(engine.services().run().mute);
    EXPECT_TRUE(engine.services().store().path().empty()) << "headless: a store in memory";
    // No seed is set in the options, yet the first draw must match a generator seeded with 1; the
    // wide range makes a chance match unlikely.
    rt::Random seeded_one(1);
    EXPECT_EQ(engine.services().random().range(0, 1 << 30), seeded_one.range(0, 1 << 30));
}

TEST(ServicesSetup, TheStarsOfEarlierRunsAreReadWithTheStore) {
    rt_test::ScratchDir scratch;
    Options o;
    o.prefs = scratch.file("prefs.txt");
    {
        // The block destroys this store before set_up_services opens the same file, as if an
        // earlier run had ended.
        rt::Store earlier(o.prefs);
        earlier.set("accept", 1);
        earlier.set(game::finished_room_key(4), 1);
    }
    rt::Engine engine;
    ASSERT_EQ(set_up_services(engine, o, rt::GameSettings{}), "");
    EXPECT_EQ(game::finished_rooms(), std::set<int>{4});
    // The finished rooms outlive the engine, so room 4 is forgotten here to keep it out of later
    // tests.
    game::forget_finished_rooms();
}

}  // namespace
}  // namespace app
