// The wrench's contact with a leaking pipe, and the drop catcher.
#include "effects/jellyeffect.h"
#include "interaction/destroy.h"
#include "runtime/script/registry.h"
#include "tests/interaction/pipe_bits.h"

namespace game::testing {
namespace {

class WrenchContact : public PipeBits {
protected:
    // The order matters: the room's start looks for the wrench, and the controller is there only
    // after the slide. If the last check fails, the test body does not run, so no test presses a
    // wrench that cannot be held.
    void SetUp() override {
        wrench = add_wrench();
        add_pipe_room();
        pipe = add_pipe(2, {-3, 2, 0});
        frame();   // the room starts and slides the wrench in
        run(1.1);  // ... and makes it draggable on arrival
        ASSERT_NE(wrench->get<dg>(), nullptr);
    }

    void run(double seconds) {
        // Turns seconds into frames of a sixtieth. Adding 0.5 rounds to the nearest count, so a
        // product that lands just under a whole number does not lose a frame; run(0.2) gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
    }
    // Presses the wrench where it rests and holds it over the pipe until a physics step has seen
    // them touch.
    void hold_over_pipe() {
        press(wrench->position());
        hold(pipe->position());
        hold(pipe->position());
    }
    int room_counter() const {
        // The counter is read through the registered type information, so both the type and the
        // field must stay registered under exactly these names.
        const rt::ComponentInfo* info = rt::Registry::global().find("PipeScene");
        return info->field("counter")->read(pipe_room).get<int>();
    }
    rt::ParticleSystem* water() { return pipe->child(1)->get<rt::ParticleSystem>(); }

    rt::GameObject *wrench = nullptr, *pipe = nullptr;
};

TEST_F(WrenchContact, HeldOverAPipeItLeavesTheFingerForTheFittingPointAndRocksThere) {
    wrench->set_local_scale({1.2f, 0.8f, 1});  // as the jelly leaves it at some moment
    hold_over_pipe();
    EXPECT_EQ(wrench->get<dg>(), nullptr);
    EXPECT_EQ(wrench->get<jellyeffect>(), nullptr);
    // A scale tween still running would pull the wrench away from the scale set at the contact.
    EXPECT_EQ(engine.tweens().count(*wrench, rt::TweenKind::Scale), 0);
    EXPECT_EQ(wrench->local_scale(), (rt::Vec3{1, 1, 0}));
    // The pipe stands at (−3, 2) and its fitting point is offset by (0.3, −0.2), so the wrench
    // lands near (−2.7, 1.8), with z set to 0.
    const rt::Vec3 fitting = pipe->child(0)->position();
    EXPECT_EQ(wrench->local_position(), (rt::Vec3{fitting.x, fitting.y, 0}));
    ASSERT_NE(wrench->get<rt::BoxCollider>(), nullptr) << "the wrench keeps its box, switched off";
    EXPECT_FALSE(wrench->get<rt::BoxCollider>()->enabled());
    EXPECT_FALSE(pipe->get<rt::BoxCollider>()->enabled());
    EXPECT_EQ(pipe->get<rt::PhysicsBody>(), nullptr);
    EXPECT_EQ(pipe->child(2)->local_scale(), (rt::Vec3{0, 0, 0}));
    // The room keeps hold of this pipe's spray, which is the one that must stop when the work
    // ends.
    EXPECT_EQ(pipe_room->waterpar.get(), water());
    EXPECT_EQ(engine.tweens().count(*wrench, rt::TweenKind::Rotate), 1);
    EXPECT_TRUE(pipe_room->is_invoking("stopanimation"));

    // The finger goes on moving and lets go: the wrench stays at work.
    hold({2, 2, 0});
    release({2, 2, 0});
    EXPECT_EQ(wrench->local_position(), (rt::Vec3{fitting.x, fitting.y, 0}));
}

TEST_F(WrenchContact, ItSwingsBetweenPlusAndMinusThirtyForThreeSecondsThenTheWaterStops) {
    hold_over_pipe();
    float lowest = 360, highest = -360;
    // 170 frames are about 2.83 seconds, so the water must still play and the counter still be 0.
    // The 12 frames run afterwards pass the three-second mark.
    for (int i = 0; i < 170; ++i) {  // a little under three seconds
        float z = wrench->local_euler().z;
        // Angles can be read back as 0 to 360, so a swing to −30 may arrive as 330 and is folded
        // back before comparing.
        if (z > 180) z -= 360;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        frame();
    }
    EXPECT_NEAR(highest, 30, 1.5f);
    EXPECT_NEAR(lowest, -30, 1.5f);
    EXPECT_TRUE(water()->is_playing());
    EXPECT_EQ(room_counter(), 0);
    run(0.2);
    EXPECT_EQ(engine.tweens().count(*wrench, rt::TweenKind::Rotate), 0);
    EXPECT_EQ(wrench->local_euler(), (rt::Vec3{0, 0, 0}));
    EXPECT_FALSE(water()->is_playing());
    EXPECT_EQ(room_counter(), 1);
    EXPECT_EQ(wrench->get<dg>(), nullptr) << "only once it is back at its start point";
    run(1);
    EXPECT_NEAR(wrench->position().x, PipeScene::kWrenchRestX, 1e-4);
    EXPECT_NEAR(wrench->position().y, PipeScene::kWrenchRestY, 1e-4);
    EXPECT_NE(wrench->get<dg>(), nullptr);
    EXPECT_TRUE(wrench->get<rt::BoxCollider>()->enabled());
}

// The first contact switched off the pipe's box and removed its body, so the second hold finds
// nothing to touch. The final four seconds outlast a full repair, so a repair started by mistake
// would have raised the counter to 2.
TEST_F(WrenchContact, ARepairedPipeIsNotTouchedAgain) {
    hold_over_pipe();
    run(4.3);
    ASSERT_NE(wrench->get<dg>(), nullptr);
    hold_over_pipe();
    run(0.2);
    EXPECT_NE(wrench->get<dg>(), nullptr);
    EXPECT_FALSE(pipe_room->is_invoking("stopanimation"));
    release(pipe->position());
    run(4);
    EXPECT_EQ(room_counter(), 1);
}

// With no fitting point there is nowhere to move the wrench, and with no spray the room holds no
// water to stop. The work still runs its time: 0.5 and 2.7 seconds together pass the three-second
// mark, and the counter rises.
TEST_F(WrenchContact, APipeWithoutItsChildrenLeavesTheWrenchWhereItTouchedAndStillCounts) {
    rt::GameObject* bare = sprite_box("pipe5", {3, 3, 0});
    bare->set_tag("pipes");
    frame();
    press(wrench->position());
    hold({3, 3, 0});
    hold({3, 3, 0});
    const rt::Vec3 touched = wrench->position();
    EXPECT_EQ(wrench->get<dg>(), nullptr);
    EXPECT_FALSE(pipe_room->waterpar);
    run(0.5);
    EXPECT_EQ(wrench->position().x, touched.x);
    run(2.7);
    EXPECT_EQ(room_counter(), 1);
    EXPECT_TRUE(water()->is_playing()) << "another pipe's water is not stopped";
}

// The wrench was already made draggable during set-up, so it can be held after the room is
// removed. The contact still does its own part, but the rocking and the stop of the water need the
// room.
TEST_F(WrenchContact, WithoutARoomTheWrenchStillLeavesTheHandButNothingRocks) {
    level->remove(pipe_room);
    pipe_room = nullptr;
    frame();
    hold_over_pipe();
    EXPECT_EQ(wrench->get<dg>(), nullptr);
    EXPECT_FALSE(pipe->get<rt::BoxCollider>()->enabled());
    EXPECT_EQ(engine.tweens().count(*wrench, rt::TweenKind::Rotate), 0);
    EXPECT_TRUE(water()->is_playing());
}

TEST(DropCatcher, RemovesOnlyTheBodiesThatFallIntoIt) {
    struct Case {
        const char* what;
        bool other_is_body;
        bool catcher_is_body;
        bool removed;
    };
    // The third case separates two conditions: a body takes part in the contact, but it is the
    // catcher, so the other object stays.
    const Case cases[] = {
        {"a falling body", true, false, true},
        {"a plain box lying on it", false, false, false},
        {"a plain box, the catcher itself a body", false, true, false},
    };
    for (const Case& c : cases) {
        rt::Engine engine;
        rt::GameObject* catcher = engine.scene().create("floordrain");
        catcher->add<rt::BoxCollider>()->size = {6, 0.4f, 0.2f};
        catcher->add<Destroy>();
        // Without gravity the catcher stays in place instead of falling away from the box lying on
        // it.
        if (c.catcher_is_body) catcher->add<rt::Body2D>()->gravity_scale = 0;
        rt::GameObject* other = engine.scene().create("drip");
        // The body starts two units above and has to fall into the catcher; the plain box cannot
        // fall, so it begins already overlapping.
        other->set_local_position({0, c.other_is_body ? 2.0f : 0.0f, 0});
        other->add<rt::BoxCollider>()->size = {0.3f, 0.4f, 0.2f};
        if (c.other_is_body) other->add<rt::Body2D>();
        for (int i = 0; i < 60; ++i) engine.step(1.0 / 60);
        EXPECT_EQ(engine.scene().find_any("drip") == nullptr, c.removed) << c.what;
        EXPECT_NE(engine.scene().find_any("floordrain"), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace game::testing
