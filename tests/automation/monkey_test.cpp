/*
 * Runs the random-input driver over a small scene and judges it by the input it produces. Watching
 * passes each frame first to the monkey and then to a Recorder, which notes presses, releases and
 * back keys; run_monkey gathers these into a MonkeyRun. The tests then compare whole logs between
 * seeds and check where the presses landed.
 */
#include "runtime/automation/monkey_driver.h"

#include <sstream>

#include <gtest/gtest.h>

#include "tests/automation/automation_fixture.h"

namespace rt::automation::testing {
namespace {

// Writes down what reaches the input each frame, so two runs can be compared.
class Recorder : public Driver {
public:
    // Frames without a press, release or back key leave no trace. Returning nothing means the
    // recorder can't end the run itself.
    std::optional<int> before_frame(Engine& engine, Platform&) override {
        const Input& in = engine.input();
        if (in.pointer_went_down() || in.pointer_went_up() || in.key_went_down(kKeyEscape)) {
            // The frame number is part of the entry, so equal logs mean equal timing as well as
            // equal places. A press at the centre in frame 12 reads 12:640,360d--.
            log << engine.clock().frame() << ':' << in.pointer_position().x << ','
                << in.pointer_position().y << (in.pointer_went_down() ? 'd' : '-')
                << (in.pointer_went_up() ? 'u' : '-') << (in.key_went_down(kKeyEscape) ? 'b' : '-')
                << ' ';
            if (in.pointer_went_down()) presses.push_back(in.pointer_position());
            if (in.key_went_down(kKeyEscape)) ++backs;
        }
        return std::nullopt;
    }
    std::ostringstream log;
    std::vector<Vec2> presses;
    int backs = 0;
};

// A driver that sees the frame after the monkey injected into it.
class Watching : public Driver {
public:
    Watching(Driver& monkey, Recorder& recorder) : monkey_(monkey), recorder_(recorder) {}
    std::optional<int> before_frame(Engine& e, Platform& p) override {
        // The monkey must go first: it injects into this frame's input, and a recorder asked
        // earlier would look before the gesture was there.
        auto code = monkey_.before_frame(e, p);
        recorder_.before_frame(e, p);
        return code;
    }

private:
    Driver& monkey_;
    Recorder& recorder_;
};

struct MonkeyRun {
    std::string log;
    std::vector<Vec2> presses;
    int backs = 0;
    std::optional<int> code;
};

// Builds a new engine, scene and driver for each run, so the seed and the duration are what differ
// between two calls.
MonkeyRun run_monkey(std::uint64_t seed, double seconds) {
    Engine engine;
    add_camera(engine);
    add_box(engine, "yesbtn", {0, 0, 0});
    QuietPlatform platform;
    std::ostringstream out;
    MonkeyDriver monkey({.seconds = seconds, .seed = seed}, nullptr, out);
    Recorder recorder;
    Watching both(monkey, recorder);
    MonkeyRun r;
    // The limit is 200 frames above the nominal length, 1400 for 20 seconds, so the monkey should
    // end the run itself. If it doesn't, code stays empty.
    r.code = run(engine, both, platform, static_cast<int>(seconds * 60) + 200);
    r.log = recorder.log.str();
    r.presses = recorder.presses;
    r.backs = recorder.backs;
    return r;
}

TEST(Monkey, TheSameSeedMakesTheSameGesturesAndAnotherSeedOthers) {
    const MonkeyRun a = run_monkey(7, 20), b = run_monkey(7, 20), c = run_monkey(8, 20);
    EXPECT_EQ(a.log, b.log);
    EXPECT_NE(a.log, c.log);
    EXPECT_EQ(a.code, 0) << "with nobody to hand over to, the run ends";
    EXPECT_GT(a.presses.size(), 30u);
    EXPECT_GT(a.backs, 0);
}

TEST(Monkey, CoversTheWholeScreenButNeverPressesTheQuitButton) {
    const MonkeyRun r = run_monkey(3, 120);
    bool corners[4] = {};
    // Half the collider is 36 pixels and the margin 40, so x from 564 to 716 together with y from
    // 284 to 436 is forbidden. Being level with the button on one axis alone is allowed.
    for (const Vec2& p : r.presses) {
        // yesbtn sits at the centre: its collider is 72 pixels wide, with a margin around it.
        EXPECT_FALSE(std::abs(p.x - 640) < 40 + 36 && std::abs(p.y - 360) < 40 + 36)
            << p.x << "," << p.y;
        // Bit 0 means right of the centre and bit 1 below it: a press at (700, 100) marks entry 1.
        corners[(p.x > 640 ? 1 : 0) + (p.y > 360 ? 2 : 0)] = true;
        EXPECT_TRUE(p.x >= 0 && p.x < 1280 && p.y >= 0 && p.y < 720);
    }
    for (bool seen : corners) EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace rt::automation::testing
