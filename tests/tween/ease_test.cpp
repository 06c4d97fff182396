/*
 * Holds the easing curves to facts that can be worked out by hand, and checks their lookup by name
 * and number. Some tests count through the enum and try the ends of each curve; others compare
 * single points or use the symmetry between the in, out and in-out forms. The order of the enum
 * matters, because numbers are cast to curves and the forms of a family are found by adding one or
 * two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/tween/ease.h"

namespace rt {
namespace {

// The cast checks no range, so callers stay from 0 to below kEaseCount.
Ease ease_at(int i) {
    return static_cast<Ease>(i);
}

TEST(Ease, EveryCurveStartsAtZeroAndLandsOnOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        SCOPED_TRACE(std::string(ease_name(ease_at(i))));
        // Compared exactly, without a tolerance, so that a finished tween rests on its target and
        // not just beside it.
        EXPECT_EQ(ease_value(ease_at(i), 0), 0);
        EXPECT_EQ(ease_value(ease_at(i), 1), 1);
        // Out of range times are held at the ends.
        EXPECT_EQ(ease_value(ease_at(i), -0.5), 0);
        EXPECT_EQ(ease_value(ease_at(i), 1.5), 1);
        // Close to the ends the curves are close to their ends too: no jump at the pinned points.
        EXPECT_NEAR(ease_value(ease_at(i), 1e-7), 0, 1e-2);
        // The tolerance leaves room for curves that are steep or not quite flat at an end: an
        // exponential in curve is still near 1/1024 just after zero.
        EXPECT_NEAR(ease_value(ease_at(i), 1 - 1e-7), 1, 1e-2);
        for (double t = 0.01; t < 1; t += 0.01)
            ASSERT_TRUE(std::isfinite(ease_value(ease_at(i), t)));
    }
}

TEST(Ease, KnownPoints) {
    struct Case {
        Ease ease;
        double t, value;
    };
    // The sine of 45 degrees, about 0.7071: the out curve's value at half time, and one minus the
    // in curve's.
    const double half_sqrt2 = std::sqrt(0.5);
    // Each value follows from the curve's formula. The in-out quad at 0.25 is (2 * 0.25) squared,
    // halved: 0.125. The in circle at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. The back curve at 0.5 comes
    // to about -0.088, below its start, as it first pulls away from the target.
    const Case cases[] = {
        {Ease::linear, 0.3, 0.3},
        {Ease::easeInQuad, 0.5, 0.25},
        {Ease::easeOutQuad, 0.5, 0.75},
        {Ease::easeInOutQuad, 0.25, 0.125},
        {Ease::easeInCubic, 0.5, 0.125},
        {Ease::easeOutCubic, 0.5, 0.875},
        {Ease::easeInOutCubic, 0.25, 0.0625},
        {Ease::easeInQuart, 0.5, 0.0625},
        {Ease::easeInOutQuart, 0.25, 0.03125},
        {Ease::easeInQuint, 0.5, 0.03125},
        {Ease::easeInOutQuint, 0.25, 0.015625},
        {Ease::easeInSine, 0.5, 1 - half_sqrt2},
        {Ease::easeOutSine, 0.5, half_sqrt2},
        {Ease::easeInOutSine, 0.5, 0.5},
        {Ease::easeInExpo, 0.5, 1.0 / 32},
        {Ease::easeOutExpo, 0.5, 1 - 1.0 / 32},
        {Ease::easeInOutExpo, 0.25, 1.0 / 64},
        {Ease::easeInCirc, 0.6, 0.2},
        {Ease::easeOutCirc, 0.4, 0.8},
        {Ease::easeOutBounce, 0.5, 0.765625},
        {Ease::easeInBounce, 0.5, 1 - 0.765625},
        {Ease::easeOutBounce, 1 / 2.75, 1},  // the first hop touches the ground
        {Ease::easeInBack, 0.5, 0.125 * (2.70158 - 2 * 1.70158)},
        {Ease::easeOutElastic, 0.075, 1},  // the wave crosses the target a quarter period in
        {Ease::spring, 1.0 / 3, 1 + (2.0 / 3) * std::exp(-5.0 / 3)},
        {Ease::punch, 0.2, 1 + 0.512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ease_name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ease_value(c.ease, c.t), c.value, 1e-9);
    }
}

TEST(Ease, OutIsInMirroredAndInOutIsPointSymmetric) {
    // For each family: in, out, in-out, in the order of the enum.
    const Ease families[] = {Ease::easeInQuad,   Ease::easeInCubic,  Ease::easeInQuart,
                             Ease::easeInQuint,  Ease::easeInSine,   Ease::easeInExpo,
                             Ease::easeInCirc,   Ease::easeInBounce, Ease::easeInBack,
                             Ease::easeInElastic};
    for (Ease in : families) {
        // The three forms follow each other in the enum: easeOutExpo is 16, so easeInExpo is 15
        // and easeInOutExpo 17. A curve inserted inside a family would break these sums.
        const Ease out = static_cast<Ease>(static_cast<int>(in) + 1);
        const Ease in_out = static_cast<Ease>(static_cast<int>(in) + 2);
        SCOPED_TRACE(std::string(ease_name(in)));
        // Steps from 0.05 to 0.95; dividing a whole number keeps rounding from adding up, and the
        // ends have their own test.
        for (int k = 1; k < 20; ++k) {
            const double t = k / 20.0;
            // For quad at 0.25, the in curve at 0.75 is 0.5625, so the out curve must give 0.4375.
            EXPECT_NEAR(ease_value(out, t), 1 - ease_value(in, 1 - t), 1e-9) << "t " << t;
            // For in-out quad, 0.125 at a quarter of the time requires 0.875 at three quarters.
            EXPECT_NEAR(ease_value(in_out, t), 1 - ease_value(in_out, 1 - t), 1e-9) << "t " << t;
            // The first half of in-out is the in curve, squeezed into half the time and height
            // (back and elastic swing wider in their in-out forms).
            const bool wider = in == Ease::easeInBack || in == Ease::easeInElastic;
            if (t < 0.5 && !wider) {
                // Quad at 0.25 again: the in curve at 0.5 is 0.25, and half of that is 0.125.
                EXPECT_NEAR(ease_value(in_out, t), ease_value(in, 2 * t) / 2, 1e-9);
            }
        }
    }
}

TEST(Ease, OvershootingCurvesGoPastTheTarget) {
    for (Ease e : {Ease::spring, Ease::punch, Ease::easeOutBack, Ease::easeOutElastic}) {
        double highest = 0;
        // The peak is sought in a thousand small steps, so the exact moment of each curve's
        // overshoot need not be known.
        for (double t = 0; t <= 1; t += 0.001) highest = std::max(highest, ease_value(e, t));
        EXPECT_GT(highest, 1.05) << ease_name(e);
    }
    // The punch strikes harder and sooner than the spring.
    EXPECT_GT(ease_value(Ease::punch, 0.2), ease_value(Ease::spring, 1.0 / 3));
}

TEST(Ease, NamesAndNumbersFindEachCurve) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = ease_at(i);
        std::string upper(ease_name(e));
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(ease_by_name(ease_name(e)), e);
        EXPECT_EQ(ease_by_name(upper), e);
        EXPECT_EQ(ease_by_number(i), e);
    }
    EXPECT_EQ(ease_name(Ease::easeInQuad), "easeInQuad");
    EXPECT_EQ(ease_name(Ease::punch), "punch");
    EXPECT_EQ(ease_by_number(16), Ease::easeOutExpo);
    EXPECT_EQ(ease_by_number(21), Ease::linear);
    EXPECT_EQ(ease_by_number(32), Ease::punch);
    // 33 is the first number past punch at 32, and -1 the last below the range; neither may be
    // cast to a curve.
    for (int bad : {-1, 33, 1000}) EXPECT_EQ(ease_by_number(bad), std::nullopt);
    // A name has to match whole, apart from case: a beginning, a trailing space or a missing
    // "ease" finds nothing.
    for (const char* bad : {"", "easeIn", "easeOutExpo ", "bounce"})
        EXPECT_EQ(ease_by_name(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace rt
