/*
 * Checks the timeline of a coroutine that turns an object about one axis. Once started it clears a
 * static flag, waits half a second, starts the turn as a tween, and removes its own component
 * `time` seconds later. The tween belongs to the object and outlives the component, but the flag
 * goes up again only if the turn ends while the component is still there.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/slide_effect.h"
#include "tests/effects/effect_fixture.h"

namespace game::testing {
namespace {

class Slide : public EffectTest {
protected:
    // The flag is static, so a case that ends with it down would leak into the next test without
    // these resets.
    void SetUp() override { SlideEffect::isSlideEffectDone = true; }
    void TearDown() override { SlideEffect::isSlideEffectDone = true; }

    float angle(const std::string& axis) const {
        const rt::Vec3 e = o->local_euler();
        return axis == "x" ? e.x : axis == "y" ? e.y : e.z;
    }
};

TEST_F(Slide, TheFlagTellsWhetherTheTurnEndedBeforeTheEffectWentAway) {
    struct Case {
        float angle, time, speed;
        const char* axis;
        bool done;
    } cases[] = {
        // 90 / 45 = 2 s of turning, but the effect goes 1 s after the turn began.
        {90, 1, 45, "z", false},
        // 1 s of turning, gone after 2 s: the completion reaches it.
        {90, 2, 90, "z", true},
        {60, 2, 60, "y", true},
    };
    for (const Case& c : cases) {
        SlideEffect::isSlideEffectDone = true;
        engine.scene().destroy(o);
        o = engine.scene().create(c.axis);
        auto* s = o->add<SlideEffect>(c.angle, c.time, c.speed, c.axis);
        frames(1);
        // The routine runs up to its first wait inside this call, so the flag is already down
        // before another frame passes.
        s->start_routine(s->slideEffect(c.angle, c.time, c.speed, c.axis));
        EXPECT_FALSE(SlideEffect::isSlideEffectDone) << "not cleared at once";

        // 0.45 s and then 0.55 s fall on either side of the half-second wait.
        run(0.45);
        EXPECT_EQ(angle(c.axis), 0) << "turned before the half-second wait";
        run(0.1);
        EXPECT_GT(angle(c.axis), 0) << "not turning after the half-second wait";

        // Brings the total since the start to time + 0.5: for time 1 this runs 0.95 s and ends at
        // 1.5 s.
        run(c.time - 0.55 + 0.5);  // just past the removal
        EXPECT_EQ(o->get<SlideEffect>(), nullptr) << c.angle << "/" << c.speed;
        run(3);  // the turn, a tween of the object, ends on its own
        EXPECT_NEAR(angle(c.axis), c.angle, 1e-3);
        EXPECT_EQ(SlideEffect::isSlideEffectDone, c.done) << c.angle << "/" << c.speed;
    }
}

TEST_F(Slide, NothingHappensUntilTheRoutineIsStarted) {
    o->add<SlideEffect>(90, 1, 45, "z");
    run(3);
    EXPECT_TRUE(SlideEffect::isSlideEffectDone);
    EXPECT_NE(o->get<SlideEffect>(), nullptr);
    EXPECT_EQ(angle("z"), 0);
}

TEST_F(Slide, TheConstructorKeepsItsArgumentsInTheFields) {
    auto* s = o->add<SlideEffect>(30, 1.5f, 20, "x");
    EXPECT_EQ(field(*s, "angle"), 30);
    // 1.5 has an exact float form, so comparing it with a double is exact.
    EXPECT_EQ(field(*s, "time"), 1.5);
    EXPECT_EQ(field(*s, "speed"), 20);
    EXPECT_EQ(field(*s, "axis"), "x");
}

TEST_F(Slide, AnUnknownAxisTurnsNothingButTheRoutineStillEnds) {
    auto* s = o->add<SlideEffect>();
    frames(1);
    s->start_routine(s->slideEffect(90, 1, 0, "w"));
    // Covers the 0.5 s wait and the 1 s until removal.
    run(2);
    EXPECT_EQ(o->local_euler(), (rt::Vec3{}));
    EXPECT_EQ(o->get<SlideEffect>(), nullptr);
}

}  // namespace
}  // namespace game::testing
