// The toilet's contact rules and drag hints in the real room: what a touch parks, sprays or
// cleans, which object the room is told about, and that none of it reaches a room that is gone.
#include "interaction/collision_script.h"
#include "interaction/dg.h"
#include "runtime/physics/box_collider.h"
#include "tests/rooms/toilet_fixture.h"

namespace game::testing {
namespace {

using ToiletRules = ToiletRoom;

// Rubs `tool` over `dirt` (notifications sent straight to its rule, moving between them so the
// step gate opens) until the dirt is cleaned; the number of notifications, or -1 when it never is.
int rub_until_clean(rt::GameObject& tool, rt::GameObject& dirt, int max_notifications = 400) {
    // The rule is read from the tool itself, so pass the object that carries it: for the wiper
    // that is "wipercol", not "wiper".
    auto* rule = tool.get<CollisionScript>();
    for (int i = 0; i < max_notifications; ++i) {
        // Looked up afresh on each turn, because cleaning removes the collider and a pointer kept
        // from the turn before would dangle. Its absence is also how the loop knows the dirt is
        // clean.
        auto* box = dirt.get<rt::BoxCollider>();
        // Dirt with no collider at the start gives 0, so callers that expect real rubbing ask for
        // more than 0.
        if (!box) return i;
        // Even turns move the tool left by 0.01 and odd turns move it back, so it moves before
        // every notification yet never drifts away from its place.
        tool.set_position(tool.position() + rt::Vec3{i % 2 ? 0.01f : -0.01f, 0, 0});
        rule->on_contact_stay(*box);
    }
    return -1;
}

TEST_F(ToiletRules, GarbageTouchingTheBinIsParkedAndCountedOnce) {
    rt::GameObject& item = obj("garbage3");
    rt::GameObject& bin = obj("dustbin2");
    rt::GameObject* hint = room->items[1]->child(0);
    item.get<dg>()->on_pointer_down();
    EXPECT_TRUE(hint->active_self()) << "holding garbage shows the arrow over the bin";
    // Here the contact is not sent by hand: the item is put on the bin and the frames that follow
    // have to find the touch themselves.
    item.set_position(bin.position());
    run(0.05);
    EXPECT_EQ(item.parent(), &bin);
    EXPECT_EQ(item.get<dg>(), nullptr);
    EXPECT_EQ(item.get<rt::BoxCollider>(), nullptr);
    EXPECT_FALSE(hint->active_self());
    EXPECT_EQ(room_field("counter"), 1);
    EXPECT_NEAR(obj("randompar1").position().x, bin.position().x, 1e-4)
        << "the success burst shows on the bin, where the item went";
    // By now the item has settled in the bin. It still lies there, but without a collider it
    // cannot be counted a second time.
    run(1.1);
    EXPECT_NEAR(item.position().y, 0.5f, 1e-3);
    EXPECT_NEAR(item.local_scale().x, 0.9f, 1e-4);
    EXPECT_EQ(room_field("counter"), 1) << "a parked item takes part in no more contacts";
}

TEST_F(ToiletRules, GarbageParkedAfterTheNewestControllerIsGoneStillTakesItsRestOrder) {
    // garbage8's controller is the newest at start; parking it first takes that controller away.
    const int rest = sprite("garbage8").order;
    // If the rest order were not below the held order, the comparison in the loop could not tell a
    // parked item from a held one.
    ASSERT_LT(rest, dg::kHeldOrder);
    rt::GameObject& bin = obj("dustbin2");
    // The order of names matters: garbage8 has to go first, so that the other two are parked after
    // its controller is gone.
    for (const char* name : {"garbage8", "garbage1", "garbage3"}) {
        rt::GameObject& item = obj(name);
        item.get<dg>()->on_pointer_down();
        item.set_position(bin.position());
        run(0.05);
        EXPECT_EQ(item.parent(), &bin) << name;
        EXPECT_EQ(sprite(name).order, rest) << name << " is drawn as the bin's contents, not held";
    }
}

TEST_F(ToiletRules, TheShampooSpraysASpotBesideItAndCannotSprayItAgain) {
    room->tools_counter = 1;
    room->shampoodrag();
    run(0.05);
    rt::GameObject& shampoo = obj("shampoo");
    rt::GameObject& spot = obj("dirtbubbles3");
    auto* rule = shampoo.get<CollisionScript>();
    // Sent by hand, so everything up to the first wait is checked before another frame runs: those
    // effects must come from the contact itself.
    rule->on_contact_enter(*spot.get<rt::BoxCollider>());
    EXPECT_EQ(shampoo.get<dg>(), nullptr);
    // The bottle's collider is only switched off, as it is needed again, while the spot's is
    // removed, which is what stops a second spray.
    EXPECT_FALSE(shampoo.get<rt::BoxCollider>()->enabled());
    EXPECT_EQ(spot.get<rt::BoxCollider>(), nullptr);
    // The bottle stands one unit to the left of the spot, at the same height.
    EXPECT_NEAR(shampoo.local_position().x, spot.local_position().x - 1, 1e-5);
    EXPECT_NEAR(shampoo.local_position().y, spot.local_position().y, 1e-5);
    EXPECT_EQ(spot.child(1)->local_scale().x, 0);
    EXPECT_EQ(obj("shampoopar").get<rt::ParticleSystem>()->plays(), 1);
    // Two stages: the foam grows within the first 1.1 s, and the bottle is back at rest within the
    // second.
    run(1.1);
    EXPECT_EQ(spot.child(0)->local_scale().x, 1) << "the foam has grown";
    run(1.1);
    EXPECT_NE(shampoo.get<dg>(), nullptr) << "back at rest and draggable again";
    EXPECT_EQ(spot.get<rt::BoxCollider>(), nullptr);
    // One from the shampoodrag call above and one from the bottle's return.
    EXPECT_EQ(room_field("counter"), 2);
}

TEST_F(ToiletRules, TheBrushFadesTheFoamWithTheSpotButOnlyTheSpotDecidesWhenItIsClean) {
    room->tools_counter = 1;
    room->brushDg();
    rt::GameObject& brush = obj("brush");
    rt::GameObject& spot = obj("dirtbubbles1");
    auto& foam = *spot.child(0)->get<rt::SpriteRenderer>();
    // The spot starts almost clear and the foam half visible. Six steps of 0.01 take the spot
    // below 0 but the foam only to 0.44, so a rule that waited for the foam would not be done yet.
    spot.get<rt::SpriteRenderer>()->color.a = 0.05f;
    foam.color.a = 0.5f;
    ASSERT_GT(rub_until_clean(brush, spot), 0);
    // Six fading steps (0.05 down to -0.01) and the clean.
    EXPECT_NEAR(foam.color.a, 0.5f - 6 * CollisionScript::kFadeStep, 1e-4);
    EXPECT_LT(spot.get<rt::SpriteRenderer>()->color.a, 0);
    EXPECT_EQ(spot.child(1)->local_scale().x, 0) << "its hint, child 1, goes";
    EXPECT_EQ(spot.child(0)->local_scale().x, 0)
        << "the foam keeps its scale: it was never sprayed";
    EXPECT_EQ(spot.get<rt::PhysicsBody>(), nullptr);
    // One spot is done and others remain, so the step goes on and the brush can still be dragged.
    EXPECT_EQ(room_field("counter"), 1);
    EXPECT_NE(brush.get<dg>(), nullptr);
}

TEST_F(ToiletRules, TheWiperNotItsColliderChildIsWhatTheRoomSendsAway) {
    room->wiperdg();
    rt::GameObject& wiper = obj("wiper");
    rt::GameObject& col = obj("wipercol");
    ASSERT_NE(wiper.get<dg>(), nullptr);
    for (const char* puddle : {"floorwater1", "floorwater2"}) {
        // Starting at alpha 0 leaves the puddle on the edge of clean, so a little rubbing is
        // enough.
        obj(puddle).get<rt::SpriteRenderer>()->color.a = 0;
        ASSERT_GT(rub_until_clean(col, obj(puddle)), 0) << puddle;
        EXPECT_EQ(obj(puddle).child(0)->local_scale().x, 0) << puddle;
    }
    // These hold only after the second puddle. The rule sits on the child, but it is the parent
    // that must lose its drag controller and collider and then travel to x = -9.
    EXPECT_EQ(wiper.get<dg>(), nullptr);
    EXPECT_EQ(wiper.get<rt::BoxCollider>(), nullptr);
    EXPECT_NE(col.get<rt::BoxCollider>(), nullptr) << "the collider child was not the one passed";
    run(1.1);
    EXPECT_NEAR(wiper.position().x, -9, 1e-4);
}

TEST_F(ToiletRules, EachToolCleansOnlyItsOwnDirt) {
    struct Pair {
        const char* tool;
        const char* dirt;
    };
    // All the dirt is made touchable first, so that a refusal below comes from the pairing of tool
    // and dirt and not from a collider that was switched off.
    for (const char* tag : {"dirtbubbles", "floorwater", "crack"})
        for (rt::GameObject* d : engine.scene().find_all_with_tag(tag))
            d->get<rt::BoxCollider>()->set_enabled(true);
    for (const Pair p :
         {Pair{"brush", "floorwater1"}, Pair{"brush", "crack1"}, Pair{"wipercol", "dirtbubbles1"},
          Pair{"wipercol", "crack1"}, Pair{"cloth", "dirtbubbles1"}, Pair{"cloth", "floorwater1"},
          Pair{"shampoo", "crack1"}}) {
        const float before = obj(p.dirt).get<rt::SpriteRenderer>()->color.a;
        // -1 means the collider survived all 20 notifications. The alpha must also be exactly the
        // same, since even one fading step would show that the rule had accepted the wrong dirt.
        EXPECT_EQ(rub_until_clean(obj(p.tool), obj(p.dirt), 20), -1) << p.tool << " on " << p.dirt;
        EXPECT_EQ(obj(p.dirt).get<rt::SpriteRenderer>()->color.a, before)
            << p.tool << " on " << p.dirt;
    }
}

TEST_F(ToiletRules, TheClothStepEndsAtTheThirdCrack) {
    room->clothdg();
    rt::GameObject& cloth = obj("cloth");
    for (int n = 1; n <= 3; ++n) {
        // Checked before each crack, so the cloth must stay draggable after the first and the
        // second, and lose its controller only with the third.
        EXPECT_NE(cloth.get<dg>(), nullptr) << "before crack " << n;
        rt::GameObject& crack = obj("crack" + std::to_string(n));
        crack.get<rt::SpriteRenderer>()->color.a = 0;
        ASSERT_GT(rub_until_clean(cloth, crack), 0);
    }
    EXPECT_EQ(cloth.get<dg>(), nullptr);
    run(1.1);
    run(1.1);
    EXPECT_NEAR(obj("pump").position().y, 1.41f, 1e-4) << "the plunger comes next";
}

TEST_F(ToiletRules, HoldingAToolShowsTheHintsOfTheRunningStep) {
    struct Step {
        int tools_counter;
        const char* tag;
        int hint;
    };
    // One piece of garbage is held in all three steps: the hints follow the room's tools_counter,
    // not the object in the hand.
    rt::GameObject& held = obj("garbage1");
    for (const Step s :
         {Step{1, "dirtbubbles", 1}, Step{2, "floorwater", 0}, Step{3, "crack", 0}}) {
        room->tools_counter = s.tools_counter;
        held.get<dg>()->on_pointer_down();
        for (rt::GameObject* d : engine.scene().find_all_with_tag(s.tag))
            EXPECT_TRUE(d->child(s.hint)->active_self()) << d->name();
        EXPECT_EQ(room->respawns.size(), engine.scene().find_all_with_tag(s.tag).size());
        // Letting go hides the hints again, and leaves the item free to be picked up for the next
        // step.
        held.get<dg>()->on_pointer_up();
        for (rt::GameObject* d : engine.scene().find_all_with_tag(s.tag))
            EXPECT_FALSE(d->child(s.hint)->active_self()) << d->name();
    }
    // A spot's foam is its child 0: no row touches it.
    EXPECT_TRUE(obj("dirtbubbles1").child(0)->active_self());
}

TEST(ToiletRulesWithoutAToilet, TheBathroomAfterItsEndAppliesNoToiletRows) {
    GameManager::reset_for_tests();
    rt::Engine engine;
    start_play_scene(engine, 1);
    ASSERT_FALSE(running_room<Commmode>());
    // As the bathroom leaves the flags once its last worm is gone.
    GameManager::Instance().rooms.commode_scene = true;
    rt::GameObject* item = engine.scene().find("garbage1");
    ASSERT_NE(item, nullptr);
    item->get<dg>()->on_pointer_down();
    // Both levels have a binstep/garbagehint, so the full path tells them apart. active_self reads
    // the object's own flag, so an arrow wrongly switched on would show even if its level were
    // inactive.
    EXPECT_TRUE(engine.scene().find_path("levels/bathroom/binstep/garbagehint")->active_self());
    EXPECT_FALSE(engine.scene().find_path("levels/toilet/binstep/garbagehint")->active_self());
    item->get<dg>()->on_pointer_up();
    UI::level = 0;
    GameManager::reset_for_tests();
}

}  // namespace
}  // namespace game::testing
