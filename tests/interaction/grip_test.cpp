// The whole tool is the handle: a press on any drawn part picks it up, and only its contact part
// cleans.
#include <gtest/gtest.h>

#include "interaction/collision_script.h"
#include "interaction/draggable.h"
#include "interaction/grip.h"
#include "tests/interaction/bathroom_bits.h"

namespace game::testing {
namespace {

class GripTest : public BathroomBits {
protected:
    // A duster-like tool: a tall picture whose own trigger covers only its head (the top part).
    rt::GameObject* duster(rt::Vec3 at) {
        rt::GameObject* tool = create("duster");
        tool->set_local_position(at);
        tool->add<rt::SpriteRenderer>()->size = {1, 2.4f};
        auto* head = tool->add<rt::BoxCollider>();
        head->size = {1, 1.0f, 0.2f};
        head->offset = {0, 0.7f, 0};
        head->trigger = true;
        tool->add<CollisionScript>();
        tool->add<dg>();
        return tool;
    }
};

TEST_F(GripTest, TheStickPicksTheToolUpAndFollowsTheFinger) {
    rt::GameObject* tool = duster({0, 0, 0});
    frame();
    frame();
    // The bottom of the stick, well below the head's box.
    press({0, -0.9f, 0});
    hold({2, -0.4f, 0});
    hold({3, 0.1f, 0});
    EXPECT_NEAR(tool->position().x, 3, 1e-3) << "the tool moves with the finger, held by its stick";
    EXPECT_NEAR(tool->position().y, 1.0f, 1e-3);
    EXPECT_EQ(tool->get<rt::SpriteRenderer>()->order, dg::kHeldOrder);
    release({3, 0.1f, 0});
    EXPECT_NEAR(tool->position().x, 0, 1e-3) << "let go, it goes back as from a press on its head";
}

TEST_F(GripTest, OnlyTheHeadCleansAndTheGripGoesWithDraggability) {
    add_room();  // the duster cleans by the bathroom's rules
    rt::GameObject* tool = duster({0, 0, 0});
    // Under the stick only: the head's box (y 0.2 to 1.2) does not reach it.
    rt::GameObject* under_stick = dirt("walldust1", "walldust", {0, -0.9f, 0});
    rt::GameObject* under_head = dirt("walldust2", "walldust", {0, 0.9f, 0});
    frame();
    frame();
    // Rubbing to and fro: the stick stays over one spot, the head over the other.
    for (int i = 0; i < 30; ++i) {
        tool->set_position({i % 2 == 0 ? -0.2f : 0.2f, 0, 0});
        frame();
    }
    EXPECT_FLOAT_EQ(under_stick->get<rt::SpriteRenderer>()->color.a, 0.6f) << "the stick";
    EXPECT_LT(under_head->get<rt::SpriteRenderer>()->color.a, 0.59f) << "the head cleans";

    rt::GameObject* grip = tool->child(0);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->name(), "grip");
    remove_drag<dg>(tool);
    frame();
    frame();
    EXPECT_FALSE(grip->get<rt::BoxCollider>()->live())
        << "a tool no longer draggable takes no press";
}

TEST_F(GripTest, AToolWhoseBoxCoversItsPictureGetsNoGrip) {
    rt::GameObject* tool = draggable("wiper", {0, 0, 0});
    frame();
    EXPECT_EQ(tool->child_count(), 0);
}

}  // namespace
}  // namespace game::testing
