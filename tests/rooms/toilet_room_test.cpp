// The toilet's chain of steps, driven through the room's own calls: what each count starts, what
// a count past its end leaves alone, and what the child sees at the pump and the tissue box.
#include "effects/jellyeffect.h"
#include "effects/looping_effects.h"
#include "interaction/dg.h"
#include "interaction/tap_button.h"
#include "runtime/physics/box_collider.h"
#include "tests/rooms/toilet_fixture.h"

namespace game::testing {
namespace {

// A plain TEST, not the fixture: the flags have to be set before the scene starts, and the last
// check has to run once the engine is gone.
TEST(ToiletStart, TakesTheDragRowsOverFromTheOtherRooms) {
    GameManager::reset_for_tests();
    GameManager::Instance().rooms.bathroom_scene = true;  // as an earlier room might leave them
    GameManager::Instance().rooms.commode_scene = true;
    GameManager::Instance().rooms.pipe_scene = true;
    {
        // The engine lives in this inner block so that it is destroyed before the lookup after the
        // block.
        rt::Engine engine;
        start_play_scene(engine, kToiletLevel);
        ASSERT_TRUE(running_room<Commmode>());
        EXPECT_TRUE(GameManager::Instance().rooms.commode_scene);
        EXPECT_FALSE(GameManager::Instance().rooms.bathroom_scene);
        EXPECT_FALSE(GameManager::Instance().rooms.pipe_scene);
        EXPECT_EQ(running_room<Commmode>()->tools_counter, 0);
    }
    EXPECT_FALSE(running_room<Commmode>()) << "a room of a scene that is gone is no room";
    // The level and the manager are static and outlive the engine, so they are put back here;
    // otherwise the next test would start from this one's state.
    UI::level = 0;
    GameManager::reset_for_tests();
}

TEST_F(ToiletRoom, OnlyTheEighthParkedItemEndsTheGarbageStepAndTheBinLeavesASecondLater) {
    rt::GameObject& bin_group = obj("binstep");
    const float rest_x = bin_group.position().x;
    // Counting needs no real item, so null will do. The 1.5 s that follow are longer than the
    // bin's one-second wait, so a bin sent off one item too early would be seen to move.
    for (int n = 1; n <= 7; ++n) room->check_garbage(nullptr);
    run(1.5);
    EXPECT_EQ(room->tools_counter, 0);
    EXPECT_EQ(bin_group.position().x, rest_x);

    room->check_garbage(nullptr);
    EXPECT_EQ(room->tools_counter, 1);
    // The steps share this counter: it drops to 0 as the garbage step ends, and the shampoo's
    // arrival below makes it 1.
    EXPECT_EQ(room_field("counter"), 0);
    // The waits add up from the eighth item: 0.95 s is just short of the bin's start, 2.05 s is
    // past the end of its move, and 3.15 s is past the shampoo's arrival.
    run(0.95);
    EXPECT_EQ(bin_group.position().x, rest_x) << "the bin waits one second";
    run(1.1);
    EXPECT_NEAR(bin_group.position().x, 9, 1e-4);
    run(1.1);
    EXPECT_NEAR(obj("shampoo").position().x, 4.96f, 1e-4);
    EXPECT_NE(obj("shampoo").get<dg>(), nullptr);
    EXPECT_EQ(room_field("counter"), 1) << "the arrival counts as the first time";
}

TEST_F(ToiletRoom, TheFifthTimeTheShampooIsNotMadeDraggableButLeavesForTheBrush) {
    // Puts the room straight into the shampoo step without playing the garbage first.
    room->tools_counter = 1;
    rt::GameObject& shampoo = obj("shampoo");
    rt::GameObject& sprayed = obj("dirtbubbles2");
    sprayed.remove(sprayed.get<rt::BoxCollider>());
    for (int time = 1; time <= 4; ++time) {
        room->shampoodrag();
        // Exactly one of each after every call: asking again must not stack a second drag
        // controller or a second wobble on the bottle.
        EXPECT_EQ(shampoo.get_all<dg>().size(), 1u) << "time " << time;
        EXPECT_EQ(shampoo.get_all<jellyeffect>().size(), 1u) << "time " << time;
        EXPECT_TRUE(shampoo.get<rt::BoxCollider>()->enabled());
    }
    EXPECT_EQ(sprayed.get<rt::BoxCollider>(), nullptr) << "a sprayed spot gets no collider back";
    for (const char* spot : {"dirtbubbles1", "dirtbubbles3", "dirtbubbles4"})
        EXPECT_TRUE(obj(spot).get<rt::BoxCollider>()->enabled()) << spot;
    EXPECT_EQ(room->respawns.size(), 4u);

    // The fifth call starts a chain: within the first 1.1 s the shampoo reaches x = 10, and within
    // the next the brush comes in. The counter is back at 0 even after the brush has arrived,
    // ready to count cleaned spots.
    room->shampoodrag();
    run(1.1);
    EXPECT_NEAR(shampoo.position().x, 10, 1e-4);
    run(1.1);
    EXPECT_NEAR(obj("brush").position().x, 4.42f, 1e-4);
    EXPECT_NE(obj("brush").get<dg>(), nullptr);
    EXPECT_EQ(room_field("counter"), 0);
}

TEST_F(ToiletRoom, TheBrushGivesEverySprayedSpotANewColliderAndShowsItsHint) {
    for (rt::GameObject* spot : engine.scene().find_all_with_tag("dirtbubbles")) {
        spot->remove(spot->get<rt::BoxCollider>());
        spot->child(1)->set_local_scale({0, 0, 0});  // as the spray leaves it
    }
    run(0.05);
    room->brushDg();
    for (rt::GameObject* spot : engine.scene().find_all_with_tag("dirtbubbles")) {
        auto* box = spot->get<rt::BoxCollider>();
        ASSERT_NE(box, nullptr) << spot->name();
        EXPECT_TRUE(box->enabled());
        // The new box takes its width from the spot's sprite, so this would catch a collider left
        // at some other size.
        EXPECT_FLOAT_EQ(box->size.x, spot->get<rt::SpriteRenderer>()->size.x);
        EXPECT_TRUE(spot->child(1)->active_self());
        EXPECT_EQ(spot->child(1)->local_scale().x, 1);
        EXPECT_EQ(spot->child(1)->local_scale().y, 1);
    }
    EXPECT_NE(obj("brush").get<jellyeffect>(), nullptr);
}

TEST_F(ToiletRoom, PumpTapsRaiseTheCleanWaterAndEmptyTheDirtyWaterAtTheTenth) {
    struct Tap {
        float clear, dirty;
    };
    // The dirty water waits at half for one tap.
    const Tap kTaps[] = {{0.1f, 0.9f}, {0.2f, 0.8f}, {0.3f, 0.7f}, {0.4f, 0.6f}, {0.5f, 0.5f},
                         {0.6f, 0.5f}, {0.7f, 0.4f}, {0.8f, 0.3f}, {0.9f, 0.2f}, {1.0f, 0.0f}};
    room->pumpmove();
    run(1.1);
    auto* button = obj("pump").get<TapButton>();
    // The button is checked only after the 1.1 s wait, when the plunger has had time to come in.
    ASSERT_TRUE(button->enabled());
    EXPECT_EQ(sprite("pumpointer").color.a, 1);
    for (int tap = 1; tap <= 10; ++tap) {
        // One tap is two calls: pump2 shows the second sprite and pump goes back to the first. The
        // wait lets the water reach its new scale before it is measured.
        room->pump2();
        EXPECT_EQ(sprite("pump").sprite, room->pmp_sprite2);
        room->pump();
        EXPECT_EQ(sprite("pump").sprite, room->pmp_sprite1);
        run(1.1);
        // Taps count from 1 and the table from 0: tap 6 reads kTaps[5], clean 0.6 and dirty still
        // 0.5.
        const Tap& want = kTaps[tap - 1];
        for (const char* water : {"clearwater", "water"}) {
            // The first letter picks the column: "clearwater" begins with c, "water" does not.
            const float expected = water[0] == 'c' ? want.clear : want.dirty;
            EXPECT_NEAR(obj(water).local_scale().x, expected, 1e-4) << water << " tap " << tap;
            // After the tenth the plunger is gone and the clean water bobs in y.
            if (tap < 10) {
                EXPECT_NEAR(obj(water).local_scale().y, expected, 1e-4) << water << " tap " << tap;
            }
        }
        EXPECT_EQ(button->enabled(), tap < 10) << "tap " << tap;
    }
    EXPECT_EQ(sprite("pumpointer").color.a, 0);
    EXPECT_NEAR(obj("pump").position().x, -9, 1e-4);

    // An eleventh call only shows the sprite: the water stays and the plunger stays away.
    room->pump2();
    room->pump();
    EXPECT_EQ(sprite("pump").sprite, room->pmp_sprite1);
    // The tweens are counted before any frame runs; after the wait a wrongly started one could
    // have finished and gone unseen.
    EXPECT_EQ(engine.tweens().count(obj("water")), 0);
    EXPECT_EQ(engine.tweens().count(obj("pump")), 0);
    run(1.1);
    EXPECT_EQ(obj("clearwater").local_scale().x, 1);
    EXPECT_NE(obj("clearwater").get<waterani>(), nullptr);
    EXPECT_TRUE(obj("tissuebtn").get<TapButton>()->enabled());
}

// Both bases are needed: the room fixture starts the level, and the parameter interface gives each
// run its roll number.
class ToiletTissue : public ToiletRoom, public ::testing::WithParamInterface<int> {};

TEST_P(ToiletTissue, TheChosenRollShowsOnTheBoxWhichPulsesBeforeTheCelebration) {
    const int n = GetParam();
    room->tissuebar();
    ASSERT_TRUE(room->bar->active_self());
    room->selecttissue(n);
    EXPECT_EQ(sprite("tissuebtn").sprite, room->my_tissues[n]);
    EXPECT_EQ(sprite("tissuebtn").color.a, 1);
    EXPECT_FALSE(room->bar->active_self());
    // After 1.0 s the box is near the peak of its pulse, hence the wider tolerance; after 2.1 s it
    // is back at scale 1 and the level has ended.
    run(1.0);
    EXPECT_NEAR(obj("tissuebtn").local_scale().x, 1.1f, 0.01);
    EXPECT_FALSE(GameManager::Instance().endlevel);
    run(1.1);
    EXPECT_NEAR(obj("tissuebtn").local_scale().x, 1, 1e-4);
    EXPECT_TRUE(GameManager::Instance().endlevel) << "the celebration has started";
}

// Rolls count from 1; 0 is one of the numbers refused in the next test.
INSTANTIATE_TEST_SUITE_P(EachRoll, ToiletTissue, ::testing::Values(1, 2, 3, 4));

TEST_F(ToiletRoom, ANumberWithoutAPictureLeavesTheBarOpen) {
    room->tissuebar();
    const std::string before = sprite("tissuebtn").sprite;
    const float alpha = sprite("tissuebtn").color.a;
    // The size itself is the first index outside the list. With -1, 0 and 1000 the loop covers
    // below the range, the slot without a picture, just past the end and far past it.
    const int past_end = static_cast<int>(room->my_tissues.size());
    for (int n : {-1, 0, past_end, 1000}) {
        room->selecttissue(n);
        EXPECT_EQ(sprite("tissuebtn").sprite, before) << n;
        EXPECT_EQ(sprite("tissuebtn").color.a, alpha) << n;
        EXPECT_TRUE(room->bar->active_self()) << n;
        EXPECT_EQ(engine.tweens().count(obj("tissuebtn")), 0) << n;
    }
    // The refused numbers must not have locked the bar: a valid one still works afterwards.
    room->selecttissue(2);
    EXPECT_EQ(sprite("tissuebtn").sprite, room->my_tissues[2]);
}

}  // namespace
}  // namespace game::testing
