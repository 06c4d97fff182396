#include <gtest/gtest.h>

#include "runtime/physics/oriented_box.h"

namespace rt {
namespace {

// A probe point given in the box's own space (the box is the block |x| <= 0.5, |y| <= 1,
// |z| <= 0.1 there), with whether it lies inside.
struct Probe {
    Vec3 local;
    bool inside;
};

class SlantedBox : public ::testing::TestWithParam<Probe> {};

TEST_P(SlantedBox, ATinyBoxAtAPointOverlapsExactlyWhenThePointIsInside) {
    // A child turned by 30 degrees under a parent stretched 3 times along x: the world shape is a
    // slanted box whose corners are not right angles.
    const Affine world = Affine::trs({1, 2, 0}, {0, 0, 0}, {3, 1, 1}) *
                         Affine::trs({0.5f, 0, 0}, {0, 0, 30}, {1, 1, 1});
    const OrientedBox box = OrientedBox::from(world, {1, 2, 0.2f}, {});
    const Vec3 at = world.apply(GetParam().local);
    const OrientedBox probe =
        OrientedBox::from(Affine::trs(at, {}, {1, 1, 1}), {1e-3f, 1e-3f, 1e-3f}, {});
    EXPECT_EQ(overlaps(box, probe), GetParam().inside);
    EXPECT_EQ(overlaps(probe, box), GetParam().inside);
}

// Just inside all four corners, just outside each side and the depth, and outside near the two
// sharp corners, where a right-angled box along the same edges would be wrong.
INSTANTIATE_TEST_SUITE_P(
    Physics, SlantedBox,
    ::testing::Values(Probe{{0.45f, 0.95f, 0}, true}, Probe{{-0.45f, -0.95f, 0}, true},
                      Probe{{0.45f, -0.95f, 0}, true}, Probe{{-0.45f, 0.95f, 0}, true},
                      Probe{{0.55f, 0, 0}, false}, Probe{{-0.55f, 0.5f, 0}, false},
                      Probe{{0, 1.05f, 0}, false}, Probe{{0.3f, -1.05f, 0}, false},
                      Probe{{0, 0, 0.12f}, false}, Probe{{0.52f, 0.98f, 0}, false},
                      Probe{{-0.52f, -0.9f, 0}, false}));

TEST(OrientedBoxRay, EntersAtTheNearFaceAndMissesBesideOrBeyondReach) {
    const OrientedBox box =
        OrientedBox::from(Affine::trs({0, 0, 2}, {0, 0, 45}, {1, 1, 1}), {2, 2, 1}, {});
    const Ray straight{{0, 0, -10}, {0, 0, 1}};
    EXPECT_NEAR(ray_entry(box, straight, 100), 11.5f, 1e-3f);
    EXPECT_LT(ray_entry(box, straight, 11), 0);  // the face is beyond reach
    // (1.2, 0) is inside the square's bounds but outside the turned square (reach sqrt 2 on x).
    EXPECT_GE(ray_entry(box, {{1.2f, 0, -10}, {0, 0, 1}}, 100), 0);
    EXPECT_LT(ray_entry(box, {{1.2f, 1.2f, -10}, {0, 0, 1}}, 100), 0);
    EXPECT_EQ(ray_entry(box, {{0, 0, 2}, {0, 0, 1}}, 100), 0);  // starts inside
}

TEST(OrientedBoxRay, AFlatBoxIsHitOnItsPlane) {
    const OrientedBox flat =
        OrientedBox::from(Affine::trs({0, 0, 0}, {}, {1, 1, 1}), {1, 1, 0}, {});
    EXPECT_NEAR(ray_entry(flat, {{0.4f, 0.4f, -10}, {0, 0, 1}}, 100), 10, 1e-3f);
    EXPECT_LT(ray_entry(flat, {{0.6f, 0, -10}, {0, 0, 1}}, 100), 0);
}

}  // namespace
}  // namespace rt
