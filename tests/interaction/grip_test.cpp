// The whole tool is the handle: a press on any drawn part picks it up, and only its contact part
// cleans.
#include <gtest/gtest.h>

#include <algorithm>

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

// A thing drawn smaller than a small finger (0.7 units, 7 % of the play area's height) is
// pressed through a grip grown around it to that size, at whatever scale it is drawn, also
// after its scale changes.
TEST_F(GripTest, ASmallThingGetsAFingerSizedGripThatFollowsItsScale) {
    struct Case {
        const char* what;
        rt::Vec2 picture;
        float scale;
    };
    const Case cases[] = {{"a small picture", {0.4f, 0.5f}, 1},
                          {"a picture shrunk by its scale", {1.8f, 2.6f}, 0.3f},
                          {"a long thin picture", {3.0f, 0.7f}, 0.54f}};
    for (const Case& c : cases) {
        rt::GameObject* tool = create(c.what);
        tool->set_local_scale({c.scale, c.scale, 1});
        tool->add<rt::SpriteRenderer>()->size = c.picture;
        tool->add<rt::BoxCollider>()->size = {c.picture.x, c.picture.y, 0.2f};
        tool->add<dg>();
        frame();
        ASSERT_EQ(tool->child_count(), 1) << c.what;
        const auto* grip = tool->child(0)->get<rt::BoxCollider>();
        ASSERT_NE(grip, nullptr) << c.what;
        EXPECT_TRUE(grip->live()) << c.what;
        const auto world = [&](float local) { return local * tool->local_scale().x; };
        EXPECT_NEAR(world(grip->size.x), std::max(0.7f, world(c.picture.x)), 1e-4) << c.what;
        EXPECT_NEAR(world(grip->size.y), std::max(0.7f, world(c.picture.y)), 1e-4) << c.what;

        // Squashed to half its size, it is still a finger wide once the frame is over.
        tool->set_local_scale({c.scale / 2, c.scale / 2, 1});
        frame();
        EXPECT_NEAR(world(std::min(grip->size.x, grip->size.y)), 0.7f, 1e-4) << c.what;
    }
}

}  // namespace
}  // namespace game::testing
