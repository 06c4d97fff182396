/*
 * Checks when routines and delayed calls go on: at the next frame, after game seconds or after
 * real seconds. The script writes a word to its log after each wait, and the fixture steps an
 * engine in 1/60 s frames and compares the log. A time scale of 0 tells game time from real time.
 * Counts taken from the scheduler show whether ended work has been dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/script/script.h"

namespace rt {
namespace {

class Waiter : public Script {
    RT_COMPONENT(Waiter)
public:
    std::vector<std::string> log;

    // One wait of each kind, with a log entry after it, so the last entry tells which wait is
    // still running.
    Routine frames() {
        log.push_back("begin");
        co_await next_frame();
        log.push_back("frame");
        co_await seconds(0.5f);
        log.push_back("half");
        co_await inner();
        log.push_back("end");
    }
    Routine inner() {
        co_await real_seconds(0.25f);
        log.push_back("inner");
    }
    // Has no end of its own, so a tick that stays away shows that the routine was stopped from
    // outside.
    Routine forever() {
        for (;;) {
            co_await next_frame();
            log.push_back("tick");
        }
    }
    // Awaited routines that end without waiting, and ones that end after a wait, nested.
    Routine instant(int n) {
        log.push_back("instant" + std::to_string(n));
        co_return;
    }
    Routine nested() {
        co_await inner();
        co_await instant(3);
    }
    // The first two awaited routines never wait, so the log reaches "straight on" inside the
    // starting call. The nested one then holds the chain for a quarter of a real second.
    Routine chain() {
        co_await instant(1);
        co_await instant(2);
        log.push_back("straight on");
        co_await nested();
        log.push_back("end");
    }
    void ping() { log.push_back("ping"); }
};
RT_REGISTER(Waiter) {
    // Delayed calls find their method by this string; a name not listed here is unknown to them.
    c.method("ping", &Waiter::ping);
}

struct Timing : ::testing::Test {
    void run(double seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.45 seconds give 27 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.step(1.0 / 60);
    }
    Engine engine;
    GameObject* o = engine.scene().create("o");
    Waiter* w = o->add<Waiter>();
};

TEST_F(Timing, RoutineWaitsForFramesGameAndRealSeconds) {
    w->start_routine(w->frames());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
    run(1.0 / 60);
    EXPECT_EQ(w->log.back(), "frame");
    // The half second starts at the first frame. 27 frames are too few for it; the next 6 make
    // 0.55 seconds.
    run(0.45);
    EXPECT_EQ(w->log.back(), "frame");
    run(0.1);
    EXPECT_EQ(w->log.back(), "half");
    engine.clock().set_time_scale(0);  // real seconds go on while the game is paused
    run(0.3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "frame", "half", "inner", "end"}));
}

TEST_F(Timing, AwaitedRoutinesHandBackToTheirCallerWhetherOrNotTheyWait) {
    w->start_routine(w->chain());
    EXPECT_EQ(w->log, (std::vector<std::string>{"instant1", "instant2", "straight on"}));
    // 12 frames fall short of the 0.25 second wait, and 6 more bring 0.3.
    run(0.2);
    EXPECT_EQ(w->log.back(), "straight on");
    run(0.1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"instant1", "instant2", "straight on", "inner",
                                                "instant3", "end"}));
    // One more frame before counting, so the routine need not be dropped in the very frame it
    // ends.
    run(1.0 / 60);
    EXPECT_EQ(engine.scheduler().routine_count(), 0u);
}

TEST_F(Timing, RoutinesEndWithDeactivationOrDestruction) {
    w->start_routine(w->forever());
    run(2.0 / 60);
    EXPECT_EQ(w->log.size(), 2u);
    o->set_active(false);
    run(2.0 / 60);
    EXPECT_EQ(w->log.size(), 2u);
    o->set_active(true);
    // Activation doesn't revive the old routine: one frame adds one tick, where two running
    // routines would add two.
    w->start_routine(w->forever());
    run(1.0 / 60);
    EXPECT_EQ(w->log.size(), 3u);
    engine.scene().destroy(o);
    run(3.0 / 60);
    EXPECT_EQ(engine.scheduler().routine_count(), 0u);
}

TEST_F(Timing, DelayedCallsRunInOrderOnGameTimeAndEndWithTheScript) {
    w->invoke("ping", 0.5f);
    w->invoke("missing", 0.1f);  // unknown names do nothing
    run(0.4);
    EXPECT_TRUE(w->log.empty());
    EXPECT_TRUE(w->is_invoking("ping"));
    engine.clock().set_time_scale(0);
    run(1);
    EXPECT_TRUE(w->log.empty());  // game time stood still
    engine.clock().set_time_scale(1);
    // 0.4 seconds before the pause and 0.2 after it pass the half second; the paused second counts
    // for nothing.
    run(0.2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"ping"}));

    w->invoke("ping", 0.1f);
    // Removed before the call is due. From here the scheduler is asked, not the removed script.
    o->remove(w);
    run(0.5);
    EXPECT_EQ(engine.scheduler().invoke_count(), 0u);
}

}  // namespace
}  // namespace rt
