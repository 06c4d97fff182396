// The sink's chain of stages, driven through the room's own calls: what each count starts, what
// the tools do between their two uses, and what a count past its end leaves alone.
#include "effects/looping_effects.h"
#include "interaction/draggable.h"
#include "interaction/kitchen_drag.h"
#include "interaction/tap_button.h"
#include "tests/rooms/sink_fixture.h"

namespace game::testing {
namespace {

TEST(SinkStart, ResetsTheWrenchCountThatOutlivesTheScene) {
    GameManager::reset_for_tests();
    // The count is static and so survives a scene. A leftover 2 would make the next visit begin as
    // if both uses of the wrench were done.
    Sink::mycounter = 2;  // as the last visit left it
    {
        // The inner block ends the engine and its scene before the last check, which must then
        // find no room instead of a dangling one.
        rt::Engine engine;
        start_play_scene(engine, kSinkLevel);
        ASSERT_TRUE(running_room<Sink>());
        EXPECT_EQ(Sink::mycounter, 0);
    }
    EXPECT_FALSE(running_room<Sink>()) << "a room of a scene that is gone is no room";
    UI::level = 0;
    GameManager::reset_for_tests();
}

// The bottle, the screwdriver and the wrench: the first success sends the tool home, small,
// and it can be dragged again only once it is there; the second sends it away and starts the
// next stage.
struct ToolCase {
    const char* tool;
    // Stands for one successful use. The cases pass lambdas without captures, which convert to
    // this plain pointer.
    void (*succeed)(Sink&);
    float home_x, home_y, home_scale;
    double wait_for_count;  // the wrench is counted 3 s after its touch
};

// Runs the same two-use story once per tool, each time in a newly started level.
class SinkTools : public SinkRoom, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(SinkTools, FirstUseSendsTheToolHomeSmallSecondSendsItAway) {
    const ToolCase& c = GetParam();
    // The bottle is the first stage and needs no preparation. The other two get theirs by calling
    // the stages in order, up to both buttons tapped, which the wrench waits for.
    if (std::string(c.tool) != "sinkbottle") {
        room->screwdg();
        room->sinkbuttonstrue();
        room->myfun(1);
        room->myfun(2);
    }
    rt::GameObject& tool = obj(c.tool);
    remove_drag<KitchenDrag>(&tool);  // as the contact rule does
    // Somewhere away from home, at full size and turned, so that the later checks on place, scale
    // and angle cannot pass by the tool never having moved.
    tool.set_local_position({3, -2, 0});
    tool.set_local_scale({1, 1, 1});
    tool.set_local_euler({0, 0, 12});
    run(0.05);

    c.succeed(*room);
    // Half a second into the trip home, counted from when the use is registered: 0.5 s for the
    // bottle and the screwdriver, 3.5 s for the wrench. The 0.6 s below complete the trip of about
    // one second.
    run(c.wait_for_count + 0.5);
    EXPECT_EQ(tool.get<KitchenDrag>(), nullptr) << "not draggable on its way home";
    run(0.6);
    EXPECT_NEAR(tool.local_position().x, c.home_x, 1e-4);
    EXPECT_NEAR(tool.local_position().y, c.home_y, 1e-4);
    if (std::string(c.tool) != "sinkbottle") {  // the bottle's scale is the last of two writes
        EXPECT_NEAR(tool.local_scale().x, c.home_scale, 1e-4);
    }
    if (std::string(c.tool) == "sinkscrew") {
        EXPECT_NEAR(tool.local_euler().z, 0, 1e-3);
    }
    ASSERT_NE(tool.get<KitchenDrag>(), nullptr);
    EXPECT_TRUE(tool.get<rt::BoxCollider>()->trigger);

    // The second use begins like the first, with the drag taken away; this time it must not come
    // back.
    remove_drag<KitchenDrag>(&tool);
    run(0.05);
    c.succeed(*room);
    run(c.wait_for_count + 1.1);
    EXPECT_EQ(tool.get<KitchenDrag>(), nullptr);
    // The wrench leaves to the left, checked within its parent; the others leave to the right,
    // checked in the world.
    if (std::string(c.tool) == "sinkranch") {
        EXPECT_NEAR(tool.local_position().x, -10, 1e-4);
    } else {
        EXPECT_NEAR(tool.position().x, 9, 1e-4);
    }
}

// The tool's name becomes the ending of the test's name, so it has to be unique and made of
// letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Sink, SinkTools,
                         ::testing::Values(ToolCase{"sinkbottle", [](Sink& s) { s.checkbottle(); },
                                                    -0.009999871f, 0.02999973f, 0.3172766f, 0},
                                           ToolCase{"sinkscrew", [](Sink& s) { s.checkscrew(); },
                                                    0.117f, -0.552f, 0.5432664f, 0},
                                           ToolCase{"sinkranch", [](Sink& s) { s.ranchani(); },
                                                    -0.01000002f, 0.4929993f, 0.4814464f, 3}),
                         [](const auto& info) { return std::string(info.param.tool); });

TEST_F(SinkRoom, TheBottlesExitStartsTheFoamWithTheSpotsAwakeAndItsHandsPutAway) {
    rt::GameObject& foam = obj("sinkfoam");
    EXPECT_EQ(foam.get<KitchenDrag>(), nullptr);
    EXPECT_NEAR(alpha("sinkfoam"), 0.5f, 1e-6) << "waits faded";
    // Boxes off and hand on, the opposite of what is expected later, so that the checks can pass
    // only if the bottle's exit sets them.
    obj("dust1").get<rt::BoxCollider>()->set_enabled(false);
    obj("dust2").get<rt::BoxCollider>()->set_enabled(false);
    obj("handPointer2").get<rt::SpriteRenderer>()->set_enabled(true);
    // Both uses at once, without the trip home between them; the stage ends on the count alone.
    room->checkbottle();
    room->checkbottle();
    run(1.1);
    ASSERT_NE(foam.get<KitchenDrag>(), nullptr);
    EXPECT_TRUE(foam.get<rt::BoxCollider>()->trigger);
    EXPECT_EQ(alpha("sinkfoam"), 1);
    EXPECT_TRUE(collider_on("dust1"));
    EXPECT_TRUE(collider_on("dust2"));
    EXPECT_FALSE(sprite_on("handPointer2"));
    EXPECT_EQ(room->count(), 0);
}

TEST_F(SinkRoom, OnlyTheSecondSpotEndsTheFoamAndTheClothAndTheFoamIsTakenFromTheHand) {
    // Enters at the foam stage directly, skipping the bottle.
    room->foamdg();
    run(0.05);
    room->checkfoam();
    // Longer than an exit takes, so a stage ended too early would show by the missing drag.
    run(1.2);
    ASSERT_NE(obj("sinkfoam").get<KitchenDrag>(), nullptr) << "one spot is not the stage";
    room->checkfoam();
    run(0.05);
    // Checked a moment after the second spot, while the foam is still sliding out: drag and box
    // must go at once, or the finger could hold on to it during the exit.
    EXPECT_EQ(obj("sinkfoam").get<KitchenDrag>(), nullptr);
    EXPECT_EQ(obj("sinkfoam").get<rt::BoxCollider>(), nullptr);
    EXPECT_EQ(room->count(), 0);
    run(1.1);
    EXPECT_NEAR(obj("sinkfoam").position().x, 9, 1e-4);
    ASSERT_NE(obj("sinkcloth").get<KitchenDrag>(), nullptr);

    room->checkcloth();
    room->checkcloth();
    // Unlike the foam's count, which is cleared at once, this one is cleared when the screwdriver
    // is made ready after the cloth has left. Until then a further call finds the stage already
    // over.
    EXPECT_EQ(room->count(), 2) << "stays at two until the screwdriver";
    room->checkcloth();  // one past the end changes nothing
    run(1.1);
    EXPECT_NEAR(obj("sinkcloth").position().x, 9, 1e-4);
    ASSERT_NE(obj("sinkscrew").get<KitchenDrag>(), nullptr);
    EXPECT_EQ(alpha("sinkscrew"), 1);
    EXPECT_EQ(room->count(), 0);
}

TEST_F(SinkRoom, TheScrewdriversExitSwitchesTheButtonsOn) {
    for (const char* b : {"mybtn1", "mybtn2"}) EXPECT_FALSE(obj(b).get<TapButton>()->enabled());
    room->screwdg();
    room->checkscrew();
    room->checkscrew();
    run(1.1);
    for (const char* b : {"mybtn1", "mybtn2"}) {
        EXPECT_TRUE(obj(b).get<TapButton>()->enabled()) << b;
        EXPECT_EQ(alpha(b), 1) << b;
        EXPECT_NE(obj(b).get<ButtonEffect>(), nullptr) << b;
    }
    EXPECT_TRUE(sprite_on("handPointer6"));
    EXPECT_TRUE(sprite_on("handPointer7"));
}

TEST_F(SinkRoom, TappingTheSecondButtonFirstRevealsItsPartButTheWrenchWaitsForBoth) {
    room->sinkbuttonstrue();
    run(0.5);
    // Taken in reverse order: the second button must reveal "original2" by itself and leave
    // "original1" hidden at scale 0.
    room->myfun(2);
    EXPECT_FALSE(obj("mybtn2").get<TapButton>()->enabled());
    EXPECT_NEAR(alpha("mybtn2"), 0.5f, 1e-6);
    run(1.1);
    EXPECT_NEAR(obj("original2").local_scale().x, 1, 1e-4);
    EXPECT_NEAR(obj("original1").local_scale().x, 0, 1e-4);
    EXPECT_EQ(obj("sinkranch").get<KitchenDrag>(), nullptr);
    EXPECT_FALSE(collider_on("screwobj1"));

    // The other button completes the pair. The wrench becomes draggable, its two targets get their
    // boxes, both hands go, and the count is cleared for the next stage.
    room->myfun(1);
    run(0.05);
    ASSERT_NE(obj("sinkranch").get<KitchenDrag>(), nullptr);
    EXPECT_NE(obj("sinkranch").get<ButtonEffect>(), nullptr);
    EXPECT_EQ(alpha("sinkranch"), 1);
    for (const char* c : {"screwobj1", "screwobj2", "sinkranch"}) EXPECT_TRUE(collider_on(c)) << c;
    EXPECT_FALSE(sprite_on("handPointer6"));
    EXPECT_FALSE(sprite_on("handPointer7"));
    EXPECT_EQ(room->count(), 0);
}

TEST_F(SinkRoom, TheWrenchRocksForThreeSecondsAndItsSecondExitEndsTheLevel) {
    room->sinkbuttonstrue();
    room->myfun(1);
    room->myfun(2);
    rt::GameObject& wrench = obj("sinkranch");
    run(0.05);
    remove_drag<KitchenDrag>(&wrench);
    // Starts the rocking from a known angle, so that the peak of 30 degrees is measured from zero.
    wrench.set_local_euler({0, 0, 0});
    room->ranchani();
    float most = 0;
    // 170 frames are about 2.83 seconds, still short of three. The 0.2 seconds after the loop
    // carry the time to 3.03, past the moment of counting.
    for (int i = 0; i < 170; ++i) {
        engine.step(1.0 / 60);
        const float z = wrench.local_euler().z;
        // Angles above 180 are read as negative, so 350 becomes -10. Otherwise the swing to the
        // other side would pass for the peak.
        most = std::max(most, z > 180 ? z - 360 : z);
    }
    EXPECT_NEAR(most, 30, 1.5f);
    EXPECT_EQ(Sink::mycounter, 0) << "counted only after three seconds";
    run(0.2);
    EXPECT_EQ(Sink::mycounter, 1);

    // Time for the wrench to get home before its second use.
    run(1);
    remove_drag<KitchenDrag>(&wrench);
    room->ranchani();
    // The second use is counted after three seconds, but the level ends only when the wrench has
    // left, about a second later.
    run(3.1);
    EXPECT_EQ(Sink::mycounter, 2);
    EXPECT_FALSE(GameManager::Instance().endlevel);
    run(1);
    EXPECT_TRUE(GameManager::Instance().endlevel) << "the wrench's exit ends the level";
    room->stopani();  // past the end: nothing
    // The count itself still rises with the extra call.
    EXPECT_EQ(Sink::mycounter, 3);
}

}  // namespace
}  // namespace game::testing
