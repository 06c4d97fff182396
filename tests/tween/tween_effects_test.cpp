// The looping effects the game's ambient scripts ask for: rotation rule, leg lengths, landing.
#include <gtest/gtest.h>

#include "runtime/tween/active_tween.h"
#include "tests/tween/tween_probe.h"

namespace rt::tween_test {
namespace {

// A target more than 180 degrees from the start is shifted by one full turn towards it, and only
// one. From 350 to 10 the gap is -340, so the target becomes 370; from 0 to -1080 it becomes -720,
// still two turns away.
TEST(TweenRotationRule, EachTargetAngleIsBroughtWithin180OfTheStartOnce) {
    struct Case {
        float start, target, run_to;
    };
    const Case cases[] = {
        {0, -1080, -720},                                    // raised once only, not all the way
        {5, -15000, -14640}, {1, -1, -1},                    // near enough already
        {350, 10, 370},      {10, 350, -10}, {0, 180, 180},  // exactly 180 away stays
        {0, -180, -180},     {0, 181, -179}, {351, -1, 359},
    };
    for (const Case& c : cases) {
        // The same numbers go into all three components, so each axis has to follow the rule by
        // itself.
        const Vec3 got = nearer_angles({c.start, c.start, c.start}, {c.target, c.target, c.target});
        EXPECT_EQ(got, (Vec3{c.run_to, c.run_to, c.run_to})) << c.start << " -> " << c.target;
    }
}

struct TweenEffects : TweenFixture, testing::Test {
    // Records the raw angle at each completion call.
    std::vector<float> angles;
    // Uses the raw angle because it tells -720 from 0, which a reading within one turn could not.
    // This takes the probe's single on_call slot, so a test that needs its own callback can't use
    // both.
    void watch_angles() {
        probe->on_call = [this] { angles.push_back(object->local_euler_raw().z); };
    }
};

TEST_F(TweenEffects, EndlessSpinFromZeroTurnsTwiceInSixteenSecondsThenStartsAgain) {
    watch_angles();
    // The target -1080 is brought to -720, and 720 degrees at 45 a second make a leg of 16 s.
    tweens().rotate_to(*object, {.z = -1080,
                                 .speed = 45,
                                 .ease = Ease::linear,
                                 .loop = LoopType::Loop,
                                 .on_complete = "done"});
    run_for(8, 0.25);
    EXPECT_FLOAT_EQ(object->local_euler_raw().z, -360);  // a steady 45 degrees a second
    // Stops one frame short of 16 s, so the next single step must be the one that ends the leg.
    run_for(7.75, 0.25);
    EXPECT_EQ(probe->count(), 0);
    engine.step(0.25);
    // The completion call sees the landed angle, before the loop puts the object back at its
    // start. Both happen within the same step.
    EXPECT_EQ(angles, std::vector<float>{-720});
    EXPECT_EQ(object->local_euler_raw().z, 0);  // back at the start, the same angle
    run_for(16, 0.25);
    EXPECT_EQ(angles, (std::vector<float>{-720, -720}));
}

TEST_F(TweenEffects, EndlessSpinFromAnotherAngleTurnsFurtherAndJumpsBack) {
    object->set_local_euler({0, 0, 450});  // read as 90
    watch_angles();
    // From 90 the target -1080 is 1170 away and is raised once to -720, which leaves 810 degrees
    // to turn.
    tweens().rotate_to(*object, {.z = -1080,
                                 .speed = 45,
                                 .ease = Ease::linear,
                                 .loop = LoopType::Loop,
                                 .on_complete = "done"});
    run_for(17.75, 0.25);
    EXPECT_EQ(probe->count(), 0);
    engine.step(0.25);  // (90 + 720) / 45 = 18 s
    EXPECT_EQ(angles, std::vector<float>{-720});
    EXPECT_EQ(object->local_euler_raw().z, 90);
}

TEST_F(TweenEffects, SlowTurnTakesOver12MinutesAndStops) {
    object->rotate({0, 0, 5});
    // The target is raised by one turn from -15000 to -14640. No loop is asked for, so the tween
    // has to be gone once it lands.
    tweens().rotate_to(*object,
                       {.z = -15000, .speed = 20, .ease = Ease::linear, .on_complete = "done"});
    run_for(732, 0.25);
    EXPECT_EQ(probe->count(), 0);
    engine.step(0.25);  // (5 + 14640) / 20 = 732.25 s
    EXPECT_EQ(probe->count(), 1);
    // Exact even after thousands of frames, because the landing gives the target itself and not a
    // sum of small steps.
    EXPECT_EQ(object->local_euler_raw().z, -14640);
    EXPECT_EQ(tweens().count(*object), 0);
}

TEST_F(TweenEffects, SwaysRunBetweenPlusAndMinusTheirAmplitude) {
    struct Case {
        float tilt, amplitude, speed, leg_seconds;
    };
    // The tilt equals the amplitude, so a leg covers twice the amplitude: 2 degrees at 5 a second
    // take 0.4 s, and 6 at 30 take 0.2 s.
    const Case cases[] = {{1, 1, 5, 0.4f}, {3, 3, 30, 0.2f}, {10, 10, 30, 20.0f / 30}};
    // A power of two, so adding up the frames brings no rounding error that could be mistaken for
    // drift.
    const double dt = 1.0 / 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        // A new engine for each case starts the clock at zero, which the check of the call times
        // below relies on.
        TweenFixture f;
        std::vector<float> ends;
        f.probe->on_call = [&] { ends.push_back(f.object->local_euler_raw().z); };
        f.object->rotate({0, 0, c.tilt});
        f.tweens().rotate_to(*f.object, {.z = -c.amplitude,
                                         .speed = c.speed,
                                         .ease = Ease::linear,
                                         .loop = LoopType::PingPong,
                                         .on_complete = "done"});
        // One frame more than four legs, so that rounding in leg_seconds can't leave the fourth
        // unfinished.
        f.run_for(4 * c.leg_seconds + dt, dt);
        EXPECT_EQ(ends, (std::vector<float>{-c.amplitude, c.amplitude, -c.amplitude, c.amplitude}));
        // Each call may be late by one frame at most, however many legs came before it. If every
        // leg dropped its left-over time, the error would add up.
        for (std::size_t k = 0; k < f.probe->calls.size(); ++k)  // no drift from leg to leg
            EXPECT_NEAR(f.probe->calls[k].game_time, (k + 1) * c.leg_seconds, dt);
    }
}

TEST_F(TweenEffects, ATiltedSwayRunsFromTiltPlusAmplitudeToMinusAmplitude) {
    watch_angles();
    object->set_local_euler({0, 0, -10});  // tilted by -10, read as 350
    object->rotate({0, 0, 1});
    // The object starts at 350 + 1 = 351, and the target -1 is 352 away, so it is raised to 359. A
    // leg of 8 degrees takes 1.6 s, and the 6.4 s below hold four.
    tweens().rotate_to(*object, {.z = -1,
                                 .speed = 5,
                                 .ease = Ease::linear,
                                 .loop = LoopType::PingPong,
                                 .on_complete = "done"});
    run_for(6.4, 0.4);                                            // legs of 8 degrees at 5 a second
    EXPECT_EQ(angles, (std::vector<float>{359, 351, 359, 351}));  // -1 and -9, as angles
}

TEST_F(TweenEffects, ArrowOffTheZPlaneMovesInDepthToo) {
    object->set_position({3, 1, 5});
    const Vec3 p = object->position();
    // A whole target sets z as well, so the object goes from depth 5 to 0 on the way out and
    // returns to 5 on the way back.
    tweens().move_to(*object, {.target = Vec3{p.x - 0.2f, p.y, 0},
                               .time = 0.5f,
                               .ease = Ease::easeOutSine,
                               .loop = LoopType::PingPong});
    engine.step(0.5);
    EXPECT_EQ(object->position(), (Vec3{3 - 0.2f, 1, 0}));
    engine.step(0.5);
    EXPECT_EQ(object->position(), (Vec3{3, 1, 5}));
}

TEST_F(TweenEffects, ScalePulsesTakeTheirDistanceOverTheSpeed) {
    // 0.02 scale units at 0.1 a second: 0.2 s a leg.
    tweens().scale_to(*object, {.x = 0.98f,
                                .speed = 0.1f,
                                .ease = Ease::linear,
                                .loop = LoopType::PingPong,
                                .on_complete = "done"});
    // Legs end at about 0.2, 0.4 and 0.6 s. Stopping at 0.75 s keeps clear of the fourth end at
    // 0.8 s.
    run_for(0.75, 0.0625);
    EXPECT_EQ(probe->count(), 3);
}

TEST_F(TweenEffects, ASecondCopyOfAnEffectKeepsASingleMovement) {
    const TweenRequest pulse{.x = 0.9f,
                             .y = 0.9f,
                             .time = 0.5f,
                             .ease = Ease::linear,
                             .loop = LoopType::PingPong,
                             .on_complete = "done"};
    tweens().scale_to(*object, pulse);
    engine.step(0.25);
    tweens().scale_to(*object, pulse);
    engine.step(0.25);
    // The first copy ends its leg at 0.5 s. Had the second copy replaced it at 0.25 s, that leg
    // would end at 0.75 s and the count would still be 0.
    EXPECT_EQ(probe->count(), 1);
    EXPECT_EQ(tweens().count(*object), 1);
}

}  // namespace
}  // namespace rt::tween_test
