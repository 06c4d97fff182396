/*
 * Checks the bounds of integer and float draws and that a seed fixes the sequence. Seeds are
 * constant where spread matters, so those results repeat from run to run.
 */
#include "runtime/services/random.h"

#include <map>

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Random, IntegerUpperBoundIsExcludedAndEveryValueComes) {
    Random r(3);
    std::map<int, int> seen;
    // With 12 possible values, 5000 draws give each about 417, ample for all to appear.
    for (int i = 0; i < 5000; ++i) ++seen[r.range(1, 13)];
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 12) << "13 is never drawn";
    EXPECT_EQ(seen.size(), 12u);
}

TEST(Random, EmptyOrReversedIntegerRangesGiveTheLowerBound) {
    Random r;
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(Random, FloatsStayInsideTheClosedRange) {
    Random r(9);
    // Near 1e6 neighbouring floats lie 0.0625 apart, so the last pair tests rounding at the
    // bounds.
    const std::pair<float, float> ranges[] = {
        {0.f, 1.f}, {-2.5f, 2.5f}, {0.1f, 0.3f}, {1e6f, 1e6f + 1}};
    for (auto [lo, hi] : ranges) {
        float least = hi, most = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = r.range(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            least = std::min(least, v);
            most = std::max(most, v);
        }
        // Not a test of chance: the draws spread over nearly the whole range.
        EXPECT_LE(least, lo + (hi - lo) * 0.01f);
        EXPECT_GE(most, hi - (hi - lo) * 0.01f);
    }
    EXPECT_EQ(r.range(2.f, 2.f), 2.f);
}

TEST(Random, TheSameSeedRepeatsTheRun) {
    Random a(42), b(7);
    // Reseeding must wipe out the start from 7. Mixing integer and float draws checks that both
    // kinds stay in step.
    b.seed(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.range(0.f, 1.f), b.range(0.f, 1.f));
    }
}

}  // namespace
}  // namespace rt
