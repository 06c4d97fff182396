/*
 * Steps a headless engine and checks two scripts that move things steadily. While it runs,
 * bgScrollling writes a wrapped horizontal offset into the shared "sky" material, and when it
 * stops it puts back the offset it found. ScrollScript instead adds to its object's position frame
 * by frame, so time spent inactive is lost to it. Materials are global and outlive an engine, so
 * SetUp plants a known offset for each test and TearDown clears the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/scroll_effects.h"
#include "runtime/media/materials.h"
#include "runtime/media/sprite_renderer.h"
#include "tests/effects/effect_fixture.h"

namespace game::testing {
namespace {

class Scroll : public EffectTest {
protected:
    void SetUp() override {
        rt::Materials::global().clear();
        rt::Materials::global().set_offset("sky", kFound);
    }
    void TearDown() override { rt::Materials::global().clear(); }

    // The material name must match the one SetUp and offset() use. The speed is set after the
    // component is added but before the next step, so the first frame already scrolls with it.
    bgScrollling* background(rt::GameObject& at, float speed) {
        auto* renderer = at.add<rt::SpriteRenderer>();
        renderer->tiled = true;
        renderer->material = "sky";
        auto* s = at.add<bgScrollling>();
        s->speed = speed;
        return s;
    }
    static rt::Vec2 offset() { return rt::Materials::global().offset("sky"); }

    // Neither part is 0, so a restored offset can't be mistaken for a running scroll, which holds
    // y at 0.
    static constexpr rt::Vec2 kFound{0.3f, 0.7f};
};

TEST_F(Scroll, OffsetFollowsTheRunningTimeWrappedIntoOneTile) {
    struct Case {
        float speed;
        double seconds;
        float x;
    } cases[] = {
        {0.1f, 25, 0.5f},  // 2.5 widths travelled
        {0.1f, 12, 0.2f},  //
        {0.25f, 4, 0.0f},  // exactly one tile: back at the start, never 1
        {-0.1f, 3, 0.7f},  // backwards still lands in [0, 1)
    };
    for (const Case& c : cases) {
        // A new engine per case restarts the running time at zero. For speed -0.1 over 3 s the
        // travel is -0.3, which wraps to 0.7.
        rt::Engine fresh;
        rt::GameObject* bg = fresh.scene().create("bg");
        background(*bg, c.speed);
        for (long i = 0; i < std::lround(c.seconds * 60); ++i) fresh.step(kFrame);
        EXPECT_NEAR(offset().x, c.x, 1e-4) << c.speed << " for " << c.seconds << " s";
        EXPECT_LT(offset().x, 1.0f);
        EXPECT_EQ(offset().y, 0) << "the saved vertical offset is only put back on stop";
    }
}

TEST_F(Scroll, ABackgroundThatAppearsLateScrollsInStepWithTheRunningTime) {
    run(10);
    background(*o, 0.1f);
    run(15);
    EXPECT_NEAR(offset().x, 0.5f, 1e-4);
}

TEST_F(Scroll, StoppingPutsBackTheOffsetFoundAtStart) {
    const std::pair<const char*, std::function<void(rt::GameObject&, bgScrollling&)>> stops[] = {
        {"disabled", [](rt::GameObject&, bgScrollling& s) { s.set_enabled(false); }},
        {"deactivated", [](rt::GameObject& at, bgScrollling&) { at.set_active(false); }},
        {"destroyed", [](rt::GameObject& at, bgScrollling&) { at.scene().destroy(&at); }},
    };
    for (const auto& [how, stop] : stops) {
        // Each way of stopping starts from the same offset. The backgrounds of earlier rounds are
        // stopped by now, so just one script writes the material.
        rt::Materials::global().set_offset("sky", kFound);
        rt::GameObject* bg = engine.scene().create(how);
        bgScrollling* s = background(*bg, 0.1f);
        run(25);
        // Without this check the comparison below would also pass for a script that had never
        // touched the material.
        ASSERT_EQ(offset().y, 0) << how << ": not scrolling";
        stop(*bg, *s);
        frames(1);  // a destroy takes effect at the end of the frame
        EXPECT_EQ(offset(), kFound) << how;
    }
}

TEST_F(Scroll, ReactivatedBackgroundGoesOnFromTheRunningTime) {
    background(*o, 0.1f);
    run(5);
    o->set_active(false);
    run(20);
    EXPECT_EQ(offset(), kFound);
    o->set_active(true);
    frames(1);
    // The extra frame beyond 25 s adds 0.1 / 60, about 0.0017, which the tolerance covers.
    EXPECT_NEAR(offset().x, 0.5f, 0.01f);
}

TEST_F(Scroll, AScriptStoppedBeforeItsFirstFrameLeavesTheMaterialAlone) {
    bgScrollling* s = background(*o, 0.1f);
    rt::Materials::global().set_offset("sky", {0.9f, 0.1f});  // someone else's offset
    // With no frame run, the script has not taken note of any offset, so a restore at this point
    // would overwrite the value set above.
    s->set_enabled(false);
    o->scene().destroy(o);
    frames(1);
    EXPECT_EQ(offset(), (rt::Vec2{0.9f, 0.1f}));
}

TEST_F(Scroll, ScrollScriptMovesAlongTheObjectsOwnAxes) {
    struct Case {
        const char* what;
        rt::Vec2 speed, direction;
        float turn;
        rt::Vec3 per_second;  // in world units
    } cases[] = {
        {"defaults", {3, 0}, {-1, 0}, 0, {-3, 0, 0}},
        {"both axes", {2, 1}, {1, -1}, 0, {2, -1, 0}},
        // Turned a quarter: its own x is the world's y and its own y the world's -x.
        {"turned 90", {2, 1}, {1, -1}, 90, {1, 2, 0}},
        {"turned 180", {3, 0}, {-1, 0}, 180, {3, 0, 0}},
    };
    // Speed and direction multiply axis by axis in the object's own frame, and the turn comes
    // after: (2, 1) times (1, -1) is (2, -1), which a quarter turn makes (1, 2).
    for (const Case& c : cases) {
        rt::Engine fresh;
        rt::GameObject* drifter = fresh.scene().create(c.what);
        drifter->set_position({1, 2, 5});
        drifter->set_local_euler({0, 0, c.turn});
        auto* s = drifter->add<ScrollScript>();
        s->speed = c.speed;
        s->direction = c.direction;
        fresh.step(kFrame);  // the start frame moves it already
        // Measured after the start frame, so the 120 frames that follow are exactly 2 s, hence the
        // factor 2 below.
        const rt::Vec3 from = drifter->position();
        for (int i = 0; i < 120; ++i) fresh.step(kFrame);
        const rt::Vec3 moved = drifter->position() - from;
        EXPECT_NEAR(moved.x, 2 * c.per_second.x, 1e-3) << c.what;
        EXPECT_NEAR(moved.y, 2 * c.per_second.y, 1e-3) << c.what;
        EXPECT_NEAR(moved.z, 0, 1e-6) << c.what;
    }
}

TEST_F(Scroll, ScrollScriptPausesWhileInactiveAndNeverStops) {
    auto* s = o->add<ScrollScript>();
    ASSERT_EQ(s->speed, (rt::Vec2{3, 0}));
    ASSERT_EQ(s->direction, (rt::Vec2{-1, 0}));
    run(1);
    const float after_one = o->position().x;
    o->set_active(false);
    run(1);
    EXPECT_EQ(o->position().x, after_one);
    o->set_active(true);
    run(100);
    // 100 s at 3 * -1 units a second is -300. Catching up on the inactive second would give -303,
    // while the tolerance only allows for rounding summed over 6000 frames.
    EXPECT_NEAR(o->position().x, after_one - 300, 0.05f);
}

}  // namespace
}  // namespace game::testing
