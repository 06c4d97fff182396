// The sink's tools meeting their targets in the real level: where each is parked, what happens
// to the target, and the foam and the cloth fading the spots in turn.
#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_drag.h"
#include "runtime/media/particle_system.h"
#include "tests/rooms/sink_fixture.h"

namespace game::testing {
namespace {

// The contact goes to the rule by a direct call and no frame runs before the first checks, so they
// see only what one notification does at once. What needs time, such as the growth of child 0, is
// checked after half a second.
TEST_F(SinkRoom, TheBottleOnTheSecondSpotFirstIsParkedThereAndSpraysIt) {
    rt::GameObject& bottle = obj("sinkbottle");
    rt::GameObject& spot = obj("dust2");
    // Told directly, so the return home has not taken its first step yet.
    bottle.get<KitchenCollision>()->on_contact_enter(*spot.get<rt::BoxCollider>());
    EXPECT_NEAR(bottle.local_position().x, 6.84f, 1e-4);
    EXPECT_NEAR(bottle.local_position().y, -2.53f, 1e-4);
    ASSERT_NE(spot.get<rt::BoxCollider>(), nullptr) << "disabled, not removed";
    // Disabling and removing differ here: the cloth step later switches these same colliders back
    // on, and a removed one could not be woken.
    EXPECT_FALSE(collider_on("dust2"));
    EXPECT_TRUE(collider_on("dust1"));
    EXPECT_EQ(spot.child(1)->local_scale().x, 0);
    EXPECT_EQ(obj("mist").get<rt::ParticleSystem>()->plays(), 1);
    // The bottle's spot counts at the moment of contact, unlike the screwdriver's part below,
    // which counts later.
    EXPECT_EQ(room->count(), 1);
    run(0.5);
    EXPECT_EQ(bottle.get<rt::BoxCollider>(), nullptr) << "taken out of the hand";
    EXPECT_NEAR(spot.child(0)->local_scale().x, 1, 1e-3);
    EXPECT_EQ(bottle.get<KitchenDrag>(), nullptr) << "on its way home";
}

TEST_F(SinkRoom, TheScrewdriverTwistsOffAnOldPartThatDropsAwayAndIsCountedAsTheTwistEnds) {
    room->screwdg();
    run(0.05);
    rt::GameObject& screw = obj("sinkscrew");
    rt::GameObject& part = obj("dirtyitem1");
    const float part_y = part.position().y;
    screw.set_position(part.position());
    // No direct call this time: the tool is set on the part and a single frame has to find the
    // contact.
    run(1.0 / 60);
    EXPECT_NEAR(screw.local_position().x, 3.226f, 1e-4);
    EXPECT_NEAR(screw.local_position().y, -5.011f, 1e-4);
    EXPECT_FALSE(collider_on("dirtyitem1"));
    EXPECT_EQ(part.child(0)->local_scale().x, 0);
    // Times add up from the contact: about 0.417 s here, short of half a second, then 0.567 s,
    // past the end of the twist, then 2.67 s, when the drop is over.
    run(0.4);
    EXPECT_EQ(room->count(), 0);
    EXPECT_NEAR(part.position().y, part_y, 1e-4) << "the part waits half a second";
    run(0.15);
    EXPECT_EQ(room->count(), 1) << "counted when the twist ends";
    run(2.1);
    EXPECT_NEAR(part.position().y, -40, 1e-3);
}

TEST_F(SinkRoom, TheFoamFadesASpotToBelowHalfAndTheClothFromThereToNothing) {
    room->foamdg();
    run(0.05);
    rt::GameObject& foam = obj("sinkfoam");
    rt::GameObject& spot = obj("dust1");
    auto* rubbing = foam.get<KitchenCollision>();
    // Every other contact passes the gate while the tool keeps moving.
    int contacts = 0;
    // The foam only disables the collider, so the loop watches its enabled state. The cap of 400
    // stops a rule that never finishes from hanging the test.
    while (collider_on("dust1") && contacts < 400) {
        foam.set_position(spot.position() + rt::Vec3{contacts % 2 ? 0.05f : -0.05f, 0, 0});
        rubbing->on_contact_stay(*spot.get<rt::BoxCollider>());
        ++contacts;
    }
    EXPECT_FALSE(collider_on("dust1"));
    EXPECT_NE(spot.get<rt::BoxCollider>(), nullptr);
    EXPECT_NEAR(alpha("dust1"), 0.49f, 1e-4);
    EXPECT_EQ(room->count(), 1);

    room->clothdg();
    run(0.05);
    EXPECT_TRUE(collider_on("dust1")) << "the cloth wakes the spots";
    rt::GameObject& cloth = obj("sinkcloth");
    auto* wiping = cloth.get<KitchenCollision>();
    int wipes = 0;
    // The cloth removes the collider, so here the lookup itself ends the loop.
    for (contacts = 0; spot.get<rt::BoxCollider>() && contacts < 400; ++contacts) {
        cloth.set_position(spot.position() + rt::Vec3{contacts % 2 ? 0.05f : -0.05f, 0, 0});
        const float before = alpha("dust1");
        wiping->on_contact_stay(*spot.get<rt::BoxCollider>());
        // Contacts stopped by the gate leave the alpha alone and are not counted. From 0.49 in
        // steps of 0.01, 49 wipes reach about 0 and the fiftieth goes below it.
        if (alpha("dust1") != before) ++wipes;
    }
    EXPECT_EQ(wipes, 50);
    EXPECT_LT(alpha("dust1"), 0);
    run(0.05);
    EXPECT_EQ(spot.get<rt::BoxCollider>(), nullptr);
    EXPECT_EQ(spot.get<rt::PhysicsBody>(), nullptr);
}

}  // namespace
}  // namespace game::testing
