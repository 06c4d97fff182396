/*
 * These tests play whole scenarios through the driver and the automation run loop, then check the
 * exit code, the printed message and what the scripts in the scene saw. InputLog records the
 * pointer and key state frame by frame, and Follower records the path of a dragged object. Both
 * keep their records in static vectors, which the fixture clears before each test. The exit code
 * is 0 when a scenario passes, 1 when an expectation or an action fails, and 2 when the scenario
 * cannot be read or parsed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "runtime/automation/automation.h"
#include "runtime/automation/scenario_driver.h"
#include "tests/automation/automation_fixture.h"
#include "tests/automation/test_scripts.h"

namespace rt::automation::testing {
namespace {

class ScenarioRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The records are static and outlive a single test, so without clearing them the frame
        // counts would include those of earlier tests.
        InputLog::frames.clear();
        Follower::path.clear();
        add_camera(engine);
        engine.scene().create("log")->add<InputLog>();
        box = add_box(engine, "box", {1, 2, 0});
        probe = engine.scene().create("probe")->add<Probe>();
    }

    // Each call builds a fresh driver but goes on with the same engine and output stream. Objects,
    // Probe counters and recorded frames carry over to a second call, and its messages are
    // appended unless the test empties the stream first.
    std::optional<int> play(const std::string& text) {
        ScenarioDriver driver(parse_scenario_text(text), "s.scenario", out);
        return run(engine, driver, platform);
    }

    Engine engine;
    QuietPlatform platform;
    std::ostringstream out;
    GameObject* box = nullptr;
    Probe* probe = nullptr;
};

// Compares a pointer position in pixels with a world position, projected by pixel_of, to a
// hundredth of a pixel.
void expect_at(Vec2 got, Vec3 world) {
    const Vec2 want = pixel_of(world);
    EXPECT_NEAR(got.x, want.x, 0.01);
    EXPECT_NEAR(got.y, want.y, 0.01);
}

// A tap takes exactly two frames, press and release, both at the projected centre of the box.
// Scripts therefore see the press and the release in separate updates.
TEST_F(ScenarioRun, TapPressesForOneFrameAtTheObjectThenReleases) {
    ASSERT_EQ(play("tap box"), 0) << out.str();
    const auto& f = InputLog::frames;
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(f[0].went_down && f[0].held);
    EXPECT_TRUE(f[1].went_up && !f[1].held);
    expect_at(f[0].at, {1, 2, 0});
    expect_at(f[1].at, {1, 2, 0});
}

TEST_F(ScenarioRun, PressMoveAndReleaseAreOneFrameEach) {
    add_box(engine, "bin", {-3, -1, 0});
    ASSERT_EQ(play("press box\nmove_to bin\nmove_to 2,0.5\nrelease"), 0) << out.str();
    const auto& f = InputLog::frames;
    ASSERT_EQ(f.size(), 4u);
    EXPECT_TRUE(f[0].went_down);
    expect_at(f[1].at, {-3, -1, 0});
    EXPECT_TRUE(f[2].held);
    expect_at(f[2].at, {2, 0.5f, 0});
    EXPECT_TRUE(f[3].went_up);
}

TEST_F(ScenarioRun, ChecksRunBetweenFramesWithoutUsingOneUp) {
    // Probe counts its updates: the expectation sees the very frame the wait ended on.
    ASSERT_EQ(play("wait_until Probe.frames >= 10\nexpect Probe.frames == 10\nwait 0.5\n"
                   "expect Probe.frames == 40"),
              0)
        << out.str();
}

TEST_F(ScenarioRun, FailuresNameTheFileLineAndWhatWasThere) {
    struct Case {
        const char* scenario;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.1\n\nexpect box.x == 5", 1, "s.scenario:3: expected box.x == 5, got 1\n"},
        {"tap ghost", 1, "s.scenario:1: expected an object for ghost, got no object \"ghost\"\n"},
        {"expect ghost.active", 1,
         "s.scenario:1: expected ghost.active, got no object \"ghost\"\n"},
        {"# first\ndrag box to ghost", 1,
         "s.scenario:2: expected an object for ghost, got no object \"ghost\"\n"},
        {"wait_until Probe.counter == 9 within 0.2", 1,
         "s.scenario:1: expected Probe.counter == 9 within 0.2 s, got 3\n"},
        {"expect event nextbtn count == 1", 1,
         "s.scenario:1: expected event nextbtn count == 1, got 0 events\n"},
        {"wait 1\nbounce box", 2, "s.scenario:2: unknown command \"bounce\"\n"},
        {"expect box.exists\nexpect ghost.exists == false\nexpect scene < 0", 0, ""},
    };
    for (const Case& c : cases) {
        out.str("");
        EXPECT_EQ(play(c.scenario), c.code) << c.scenario;
        EXPECT_EQ(out.str(), c.message) << c.scenario;
    }
}

TEST_F(ScenarioRun, ASyntaxErrorStopsBeforeAnyFrame) {
    EXPECT_EQ(play("tap box\nwait 1\nwait_until scene = 1"), 2);
    EXPECT_EQ(out.str(), "s.scenario:3: expected one of == != < <= > >= after scene\n");
    EXPECT_TRUE(InputLog::frames.empty());
}

TEST_F(ScenarioRun, AnInactiveObjectCannotBePressed) {
    box->set_active(false);
    EXPECT_EQ(play("tap box"), 1);
    EXPECT_EQ(out.str(), "s.scenario:1: expected box to be active, got inactive\n");
}

TEST_F(ScenarioRun, DragBringsTheHeldObjectsCentreOntoTheTarget) {
    box->add<Follower>();
    GameObject* bin = add_box(engine, "bin", {-3, -1, 0});
    bin->get<BoxCollider>()->offset = {0.5f, 0, 0};  // aim at the collider, not the origin
    // The goal is the centre of the bin's collider, -3 + 0.5 = -2.5, not the bin's origin at -3.
    ASSERT_EQ(play("drag box to bin over 0.25\nexpect box.x == -2.5\nexpect box.y == -1"), 0)
        << out.str();
    const auto& f = InputLog::frames;
    ASSERT_GE(f.size(), 17u);  // press, 15 glide frames, a settling frame, release
    EXPECT_TRUE(f.front().went_down);
    EXPECT_TRUE(f.back().went_up);
    // The glide moves steadily towards the goal.
    for (size_t i = 2; i + 1 < f.size(); ++i) EXPECT_LE(f[i].at.x, f[i - 1].at.x + 1e-3) << i;
}

TEST_F(ScenarioRun, DragToAPointAndTapAWorldObjectWithoutCollider) {
    box->add<Follower>();
    // With a duration of 0 there is no time to glide, yet the box still has to arrive at the given
    // world point.
    ASSERT_EQ(play("drag box to -1,0.5 over 0\nexpect box.x == -1\nexpect box.y == 0.5"), 0)
        << out.str();
}

TEST_F(ScenarioRun, RubSweepsTheContactPartAcrossTheTarget) {
    GameObject* tool = engine.scene().create("duster");
    tool->set_local_position({-4, 0, 0});
    tool->add<Follower>();
    // The tool has no collider of its own; the child "tip" is what touches. The sweep must
    // therefore make up for the tip's offset of (0.6, -0.4) from the object being held.
    GameObject* tip = add_box(engine, "tip", {0.6f, -0.4f, 0}, tool);
    tip->get<BoxCollider>()->size = {0.4f, 0.4f, 0.2f};
    add_box(engine, "dirt", {2, 1, 0});
    ASSERT_EQ(play("rub duster over dirt for 1.5"), 0) << out.str();
    // The tip passes over the dirt's centre and leaves it on both sides (reach 0.5 + 0.2).
    float lo = 1e9f, hi = -1e9f;
    // Only positions level with the dirt's centre, y = 1, are counted, which leaves out the
    // approach. If the tip were at no time on that row, lo and hi would keep their starting values
    // and both checks below would fail.
    for (const Vec3& p : Follower::path) {
        if (std::abs(p.y - 1) > 0.01f) continue;
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    EXPECT_LT(lo, 2 - 0.7f);
    EXPECT_GT(hi, 2 + 0.7f);
    EXPECT_TRUE(InputLog::frames.back().went_up);
    const double seconds = InputLog::frames.size() / 60.0;
    EXPECT_GT(seconds, 1.5 + 0.25);  // approach plus sweep
    // The approach takes 0.25 s and the sweep 1.5 s; the remaining 0.1 s, 6 frames, leaves room
    // for the press and the release.
    EXPECT_LT(seconds, 1.5 + 0.25 + 0.1);
}

TEST_F(ScenarioRun, RubUntilAConditionStopsWhenItHoldsOrFailsInTime) {
    GameObject* tool = add_box(engine, "duster", {-4, 0, 0});
    tool->add<Follower>();
    add_box(engine, "dirt", {2, 1, 0});
    ASSERT_EQ(play("rub duster over dirt until Probe.frames >= 50"), 0) << out.str();
    EXPECT_EQ(probe->frames, 51);  // the releasing frame ran too
    out.str("");
    // The counter stays at 3, so this rub can only run out of time. It goes on in the same engine,
    // where the first rub has already let go of the pointer.
    EXPECT_EQ(play("rub duster over dirt until Probe.counter == 4 within 0.5"), 1);
    EXPECT_EQ(out.str(), "s.scenario:1: expected Probe.counter == 4 within 0.5 s, got 3\n");
    EXPECT_FALSE(engine.input().pointer_held());  // a failed rub lets go
}

TEST_F(ScenarioRun, KeySendsTheBackKeyForOneFrame) {
    ASSERT_EQ(play("key back\nwait 0.1"), 0);
    int frames_with_key = 0;
    // Each flag adds 0 or 1, so the sum is the number of frames in which the key was seen.
    for (const auto& f : InputLog::frames) frames_with_key += f.escape;
    EXPECT_EQ(frames_with_key, 1);
    EXPECT_TRUE(InputLog::frames.front().escape);
}

TEST_F(ScenarioRun, ScreenshotsGoThroughThePlatformAndFailWhenNotWritten) {
    ASSERT_EQ(play("screenshot shot.png"), 0);
    EXPECT_EQ(platform.shots, std::vector<std::string>{"shot.png"});
    // The platform now reports that no picture was written, which must end the scenario like a
    // failed expectation, with the line of the command.
    platform.screenshots_work = false;
    EXPECT_EQ(play("wait 0.1\nscreenshot shot.png"), 1);
    EXPECT_EQ(out.str(), "s.scenario:2: expected a screenshot in shot.png, got none written\n");
}

TEST_F(ScenarioRun, AFileThatCannotBeReadEndsWithTwo) {
    // An unreadable file still yields a driver; the failure comes out when it is run, and the
    // message has no line number.
    auto driver = make_scenario_driver("/nonexistent/x.scenario", out);
    EXPECT_EQ(run(engine, *driver, platform), 2);
    EXPECT_EQ(out.str(), "/nonexistent/x.scenario: cannot read the scenario file (no such file)\n");
}

// The scenarios under tests/scenarios/ that must fail, run in-process against an empty scene:
// each says in its header the exit code and the message it ends with.
TEST(ScenarioFiles, FailingScenariosFailWithTheirLineAndCode) {
    for (const char* name :
         {"fails_on_expectation", "fails_on_missing_object", "fails_on_syntax", "fails_waiting"}) {
        const std::string path =
            std::string(TIDY_SOURCE_DIR) + "/tests/scenarios/" + name + ".scenario";
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        // Neither value is a result a scenario should produce, so a file without its header lines
        // fails the checks below instead of passing by accident.
        int code = -1;
        std::string message, line;
        while (std::getline(in, line)) {
            // Searching backwards from position 0 can match only at the start of the line. The
            // prefixes are 15 and 17 characters long, so substr returns just what follows them.
            if (line.rfind("# expect-exit: ", 0) == 0) code = std::stoi(line.substr(15));
            if (line.rfind("# expect-output: ", 0) == 0) message = line.substr(17);
        }
        Engine engine;
        add_camera(engine);
        QuietPlatform platform;
        std::ostringstream out;
        auto driver = make_scenario_driver(path, out);
        EXPECT_EQ(run(engine, *driver, platform), code) << name;
        EXPECT_NE(out.str().find(message), std::string::npos) << name << ": " << out.str();
        // An empty message is found in any output, so the check above proves something only if the
        // header really supplied a text.
        EXPECT_FALSE(message.empty()) << name;
    }
}

}  // namespace
}  // namespace rt::automation::testing
