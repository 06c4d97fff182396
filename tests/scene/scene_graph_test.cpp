/*
 * Checks that giving an object a parent leaves its world position alone and recomputes its local
 * position from the parent's move, turn and scale.
 */
#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/scene/scene.h"

namespace rt {
namespace {

TEST(SceneGraph, ReparentKeepsWorldPosition) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* parent = scene.create("parent");
    parent->set_local_position({2, 1, 0});
    parent->set_local_scale({2, 2, 1});
    parent->set_local_euler({0, 0, 90});
    GameObject* child = scene.create("child");
    child->set_local_position({3, 4, 0});
    // The parent's transform is already set here, so the child's local position has to change for
    // its world position to stay at (3,4).
    child->set_parent(parent);
    EXPECT_NEAR(child->position().x, 3, 1e-4);
    EXPECT_NEAR(child->position().y, 4, 1e-4);
    // (3,4) - (2,1) = (1,3); undo the turn of 90 (-> (3,-1)) and the scale of 2.
    EXPECT_NEAR(child->local_position().x, 1.5, 1e-4);
    EXPECT_NEAR(child->local_position().y, -0.5, 1e-4);
}

}  // namespace
}  // namespace rt
