// When a tween takes over from another of its kind: as it begins, so a delayed one waits its
// turn instead of cutting the running one short when it is asked for.
#include <gtest/gtest.h>

#include "tests/tween/tween_probe.h"

namespace rt::tween_test {
namespace {

struct TweenTakeover : TweenFixture, testing::Test {
    // Angles read in 0..360; the lid's tilt as a signed angle.
    float lid_z() const {
        const float z = object->local_euler().z;
        return z > 180 ? z - 360 : z;
    }
};

// A bin's lid told in one frame to tilt open and, after a delay, to close again: it must tilt
// all the way and come back, whichever request the code makes first.
TEST_F(TweenTakeover, ALidToldToOpenAndCloseLaterDoesBoth) {
    const TweenRequest open{.z = -50, .time = 0.5f, .ease = Ease::linear};
    const TweenRequest close{.z = 0, .time = 0.5f, .delay = 0.5f, .ease = Ease::linear};
    for (bool close_first : {false, true}) {
        SCOPED_TRACE(close_first ? "close asked first" : "open asked first");
        object->set_local_euler({0, 0, 0});
        tweens().stop(*object);
        if (close_first) tweens().rotate_to(*object, close);
        tweens().rotate_to(*object, open);
        if (!close_first) tweens().rotate_to(*object, close);
        EXPECT_EQ(tweens().count(*object, TweenKind::Rotate), 2);
        engine.step(0.25);
        EXPECT_NEAR(lid_z(), -25, 1e-3);
        engine.step(0.25);
        EXPECT_NEAR(lid_z(), -50, 1e-3);
        engine.step(0.25);
        EXPECT_NEAR(lid_z(), -25, 1e-3);
        engine.step(0.25);
        EXPECT_NEAR(lid_z(), 0, 1e-3);
        EXPECT_EQ(tweens().count(*object), 0);
    }
}

// The running tween is cut where it is when the delayed one begins, and the new one starts
// from there; the cut one makes no completion call.
TEST_F(TweenTakeover, ADelayedTweenStopsTheRunningOneWhenItBegins) {
    tweens().move_to(*object, {.x = 10, .time = 2, .ease = Ease::linear, .on_complete = "done"});
    tweens().move_to(*object, {.x = -1, .time = 0.5f, .delay = 0.5f, .ease = Ease::linear});
    engine.step(0.25);
    EXPECT_FLOAT_EQ(object->position().x, 1.25f) << "the first goes on during the delay";
    engine.step(0.25);
    EXPECT_EQ(tweens().count(*object, TweenKind::Move), 1);
    const float cut_at = object->position().x;
    EXPECT_NEAR(cut_at, 2.5f, 1e-4);
    engine.step(0.25);
    EXPECT_NEAR(object->position().x, (cut_at - 1) / 2, 1e-4);
    run_for(3, 0.25);
    EXPECT_FLOAT_EQ(object->position().x, -1);
    EXPECT_EQ(probe->count(), 0);
}

// Without a delay a tween begins at once: it replaces the running one then, and of two asked
// for in one frame only the second runs. One still in its delay is left to take its turn.
TEST_F(TweenTakeover, WithoutADelayTheNewTweenReplacesAtOnce) {
    tweens().move_to(*object, {.x = 5, .time = 0.5f, .delay = 1, .ease = Ease::linear});
    tweens().move_to(*object, {.x = 1, .time = 1, .ease = Ease::linear, .on_complete = "done"});
    tweens().move_to(*object, {.x = 2, .time = 0.5f, .ease = Ease::linear});
    EXPECT_EQ(tweens().count(*object, TweenKind::Move), 2);  // the second and the delayed one
    engine.step(0.5);
    EXPECT_FLOAT_EQ(object->position().x, 2);
    engine.step(0.5);  // the delayed one's turn
    engine.step(0.5);
    EXPECT_FLOAT_EQ(object->position().x, 5);
    EXPECT_EQ(probe->count(), 0);
}

// A request equal to a tween still in its delay is dropped like one equal to a running tween:
// the first keeps its own time.
TEST_F(TweenTakeover, AnIdenticalRequestDuringTheDelayIsDropped) {
    const TweenRequest later{
        .x = 1, .time = 0.5f, .delay = 0.5f, .ease = Ease::linear, .on_complete = "done"};
    tweens().move_to(*object, later);
    engine.step(0.25);
    tweens().move_to(*object, later);
    EXPECT_EQ(tweens().count(*object), 1);
    run_for(0.75, 0.25);
    ASSERT_EQ(probe->count(), 1);
    EXPECT_EQ(probe->calls[0].game_time, 1.0);
}

}  // namespace
}  // namespace rt::tween_test
