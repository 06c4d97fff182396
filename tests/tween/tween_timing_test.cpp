// How long tweens take and where the time goes: time, speed, delay, legs and left-over time.
#include <gtest/gtest.h>

#include "runtime/tween/ease.h"
#include "tests/tween/tween_probe.h"

namespace rt::tween_test {
namespace {

struct TweenTiming : TweenFixture, testing::Test {};

TEST_F(TweenTiming, DefaultsAreOneSecondOfEaseOutExpo) {
    tweens().move_to(*object, {.x = 2, .on_complete = "done"});
    engine.step(0.5);
    EXPECT_FLOAT_EQ(object->position().x, 2 * ease_value(Ease::easeOutExpo, 0.5));
    engine.step(0.25);
    EXPECT_EQ(probe->count(), 0);
    engine.step(0.25);
    EXPECT_EQ(probe->count(), 1);
    EXPECT_EQ(object->position().x, 2);
    EXPECT_EQ(tweens().count(*object), 0);
}

TEST_F(TweenTiming, SpeedDecidesOverTime) {
    // Distance 5 at 2 units a second: 2.5 s, whatever the time says.
    tweens().move_to(
        *object,
        {.x = 3, .y = 4, .time = 10, .speed = 2, .ease = Ease::linear, .on_complete = "done"});
    run_for(2.25, 0.25);
    EXPECT_EQ(probe->count(), 0);
    EXPECT_FLOAT_EQ(object->position().x, 3 * 2.25f / 2.5f);
    engine.step(0.25);
    ASSERT_EQ(probe->count(), 1);
    EXPECT_EQ(object->position(), (Vec3{3, 4, 0}));
}

TEST_F(TweenTiming, DelayWaitsAndTheStartIsReadWhenItEnds) {
    tweens().move_to(*object, {.x = 4, .time = 1, .delay = 0.5f, .ease = Ease::linear});
    engine.step(0.25);
    object->set_position({2, 1, 0});  // moved by someone else while the tween waits
    engine.step(0.25);
    EXPECT_EQ(object->position(), (Vec3{2, 1, 0}));
    engine.step(0.5);
    EXPECT_FLOAT_EQ(object->position().x, 3);
    EXPECT_FLOAT_EQ(object->position().y, 1);  // the omitted y keeps its value
}

TEST_F(TweenTiming, LeftOverTimeFlowsIntoTheNextPingPongLeg) {
    // Legs of 0.3 s, frames of 0.25 s: each frame that ends a leg carries the rest into the next.
    tweens().scale_to(*object, {.x = 2,
                                .time = 0.3f,
                                .ease = Ease::linear,
                                .loop = LoopType::PingPong,
                                .on_complete = "done"});
    struct Frame {
        int legs_done;
        float x;
    };
    const Frame frames[] = {
        {0, 1 + 0.25f / 0.3f},  // 0.25 s into the way out
        {1, 2 - 0.2f / 0.3f},   // 0.05 s spent ending the first leg, 0.2 s on the way back
        {2, 1 + 0.15f / 0.3f}, {3, 2 - 0.1f / 0.3f},
        {4, 1 + 0.05f / 0.3f}, {5, 2},  // 1.5 s: exactly five legs
    };
    for (const Frame& f : frames) {
        engine.step(0.25);
        EXPECT_EQ(probe->count(), f.legs_done);
        EXPECT_NEAR(object->local_scale().x, f.x, 1e-5);
    }
}

TEST_F(TweenTiming, EveryLegLandsExactlyBeforeItsCompletionCall) {
    std::vector<float> seen;
    probe->on_call = [&] { seen.push_back(object->local_scale().x); };
    // An overshooting ease and a frame length that never meets the leg's end.
    tweens().scale_to(*object, {.x = 0.9f,
                                .time = 0.3f,
                                .ease = Ease::easeOutElastic,
                                .loop = LoopType::PingPong,
                                .on_complete = "done"});
    run_for(1.3, 0.1);
    EXPECT_EQ(seen, (std::vector<float>{0.9f, 1, 0.9f, 1}));
}

TEST_F(TweenTiming, ALoopRestartsFromTheStartAndCanEndSeveralLegsInOneFrame) {
    tweens().move_to(*object, {.x = 1,
                               .time = 0.25f,
                               .ease = Ease::linear,
                               .loop = LoopType::Loop,
                               .on_complete = "done"});
    engine.step(0.875);  // three legs and half of the fourth
    EXPECT_EQ(probe->count(), 3);
    EXPECT_FLOAT_EQ(object->position().x, 0.5f);
    for (const auto& c : probe->calls) EXPECT_EQ(c.game_time, 0.875);
}

TEST_F(TweenTiming, ALoopOfEmptyLegsEndsOneLegAFrame) {
    tweens().move_to(*object, {.x = 0, .speed = 1, .loop = LoopType::Loop, .on_complete = "done"});
    run_for(0.5, 0.1);
    EXPECT_EQ(probe->count(), 5);
    EXPECT_EQ(tweens().count(*object), 1);
}

TEST_F(TweenTiming, LegsShorterThanAFrameAreBoundedPerFrame) {
    tweens().move_to(*object,
                     {.x = 1, .time = 1e-6f, .loop = LoopType::PingPong, .on_complete = "done"});
    engine.step(1);
    EXPECT_EQ(probe->count(), TweenSystem::kMaxLegsPerUpdate);
}

TEST_F(TweenTiming, GameTimeDrivesTweensSoTimeScaleZeroHoldsThem) {
    tweens().move_to(*object, {.x = 1, .time = 1, .ease = Ease::linear});
    engine.step(0.25);
    engine.clock().set_time_scale(0);
    run_for(5, 0.25);
    EXPECT_FLOAT_EQ(object->position().x, 0.25f);
    engine.clock().set_time_scale(2);
    engine.step(0.25);
    EXPECT_FLOAT_EQ(object->position().x, 0.75f);
}

TEST_F(TweenTiming, MovesAreInWorldCoordinatesUnlessLocal) {
    GameObject* parent = engine.scene().create("parent");
    parent->set_local_position({10, 0, 0});
    object->set_parent(parent);
    GameObject* other = engine.scene().create("other", parent);

    tweens().move_to(*object, {.x = 1, .time = 0.5f});
    tweens().move_to(*other, {.x = 1, .time = 0.5f, .local = true});
    engine.step(0.5);
    EXPECT_FLOAT_EQ(object->position().x, 1);
    EXPECT_FLOAT_EQ(other->local_position().x, 1);
    EXPECT_FLOAT_EQ(other->position().x, 11);
}

TEST_F(TweenTiming, AWholeTargetIsOverriddenByComponents) {
    tweens().move_to(*object, {.x = 7, .target = Vec3{1, 2, 3}, .time = 0.5f});
    engine.step(0.5);
    EXPECT_EQ(object->position(), (Vec3{7, 2, 3}));
}

}  // namespace
}  // namespace rt::tween_test
