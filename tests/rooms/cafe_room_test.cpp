// The cafe's chain of phases in both of its levels, driven through the room's own calls: the
// bucket count of each level, the last phase each level takes, and the belt's one-at-a-time
// groceries.
#include "effects/looping_effects.h"
#include "interaction/kitchen_drag.h"
#include "shell/controller.h"
#include "tests/rooms/cafe_fixture.h"

namespace game::testing {

namespace {

struct LevelCase {
    int level;
    int bucket_things;
};

class CafeEachLevel : public CafeRoom, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CafeEachLevel, TheLevelHoldsJustTheThingsItsBucketsCount) {
    start_level(GetParam().level);
    // The room ends this phase after a fixed number of check() calls, 25 in level 7 and 32 in
    // level 8. With fewer things than that in the level, the child could not finish it.
    EXPECT_EQ(active_with_tag("cafewaste") + active_with_tag("cafeitem"), GetParam().bucket_things);
    EXPECT_EQ(active_with_tag("cafedust"), 4);
    EXPECT_EQ(active_with_tag("cafetabledust"), 2);
    EXPECT_EQ(obj("mychecker").child_count(), 0);
}

TEST_P(CafeEachLevel, TheLastBucketThingSendsTheBucketsOutAndOneMoreChangesNothing) {
    start_level(GetParam().level);
    // Starting at 1 leaves the last call out: 24 calls in level 7, 31 in level 8, and the buckets
    // must still stand.
    for (int n = 1; n < GetParam().bucket_things; ++n) room->check();
    EXPECT_FALSE(moving("cafebucket1"));
    EXPECT_FALSE(moving("cafebucket2"));
    room->check();
    EXPECT_EQ(counter(), 0);
    EXPECT_TRUE(moving("cafebucket1"));
    EXPECT_TRUE(moving("cafebucket2"));
    room->check();  // past the count: the tool phase's counter, nothing else
    EXPECT_EQ(counter(), 1);

    // Stops just short of the two seconds and then, at 2.1, just past them, so the first tool is
    // shown to wait for the buckets.
    run(1.9);  // a second's wait, then a second's slide
    EXPECT_FALSE(moving("cafetool1"));
    run(0.2);
    EXPECT_NEAR(obj("cafebucket1").position().x, -9, 1e-3);
    EXPECT_NEAR(obj("cafebucket2").position().x, 9, 1e-3);
    EXPECT_TRUE(moving("cafetool1"));
}

INSTANTIATE_TEST_SUITE_P(Levels, CafeEachLevel,
                         ::testing::Values(LevelCase{7, 25}, LevelCase{8, 32}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // cases are called level7 and level8.
                             return "level" + std::to_string(info.param.level);
                         });

TEST_F(CafeRoom, LevelEightsBucketsDoNotLeaveAtLevelSevensCount) {
    start_level(8);
    // The count that ends the phase in level 7 is seven short of level 8's 32, so the counter
    // stands at 25 and is not reset.
    for (int n = 0; n < 25; ++n) room->check();
    EXPECT_EQ(counter(), 25);
    EXPECT_FALSE(moving("cafebucket1"));
}

TEST_F(CafeRoom, LevelSevenEndsWithTheBasketAndNothingRidesTheBelt) {
    start_level(7);
    room->bucketmovesin();
    EXPECT_TRUE(moving("cafebucketfinal"));
    EXPECT_FALSE(moving("mystore1"));
    EXPECT_EQ(Cafe::mycounter, 0);
    run(1.1);
    EXPECT_NEAR(obj("cafebucketfinal").position().y, -2.7, 1e-3);
    for (int n = 1; n <= 11; ++n)
        EXPECT_NE(obj("mycafeitem" + std::to_string(n)).get<KitchenDrag>(), nullptr) << n;
    EXPECT_EQ(obj("belt1 (1)").local_scale().x, 0);
}

TEST_F(CafeRoom, TheBasketLeavesOnlyWithElevenTreatsIn) {
    start_level(7);
    rt::GameObject& checker = obj("mychecker");
    // Treats are hung under the checker directly, with no dragging, because checkchilds goes by
    // the checker's children: ten are not enough, the eleventh sends the basket off.
    for (int n = 1; n <= 10; ++n) obj("mycafeitem" + std::to_string(n)).set_parent(&checker);
    room->checkchilds();
    EXPECT_FALSE(moving("cafebucketfinal"));
    obj("mycafeitem11").set_parent(&checker);
    room->checkchilds();
    EXPECT_TRUE(moving("cafebucketfinal"));
    run(1.1);
    EXPECT_TRUE(GameManager::Instance().endlevel);
}

TEST_F(CafeRoom, LevelEightRunsTheBeltAndTheBasketNeverMoves) {
    start_level(8);
    room->bucketmovesin();
    EXPECT_FALSE(moving("cafebucketfinal"));
    EXPECT_EQ(Cafe::mycounter, 1);
    EXPECT_TRUE(moving("mystore1"));
    EXPECT_EQ(obj("belt1 (1)").local_scale().x, 1);
    EXPECT_FALSE(obj("mycafeitem1").active_in_hierarchy());
}

TEST_F(CafeRoom, AGroceryCanBeTakenOnlyOnceItHasArrived) {
    start_level(8);
    room->bucketmovesin();
    // Halfway through the ride there is nothing to drag yet; at 1.1 seconds the grocery has
    // arrived and has its drag and its effect.
    run(0.5);
    EXPECT_EQ(obj("mystore1").get<KitchenDrag>(), nullptr);
    run(0.6);
    EXPECT_NEAR(obj("mystore1").position().x, -3.96, 1e-3);
    EXPECT_NE(obj("mystore1").get<KitchenDrag>(), nullptr);
    EXPECT_NE(obj("mystore1").get<ButtonEffect>(), nullptr);
    EXPECT_EQ(obj("belt1 (1)").local_scale().x, 0);
    // The next one waits at the far end, not draggable, until the first is on the shelf.
    EXPECT_EQ(obj("mystore2").get<KitchenDrag>(), nullptr);
    EXPECT_NEAR(obj("mystore2").position().x, 10.3, 1e-3);
}

TEST_F(CafeRoom, TheEighteenthGroceryEndsTheLevelAtOnce) {
    start_level(8);
    // Stands for seventeen groceries done. The first call raises the count to 18 and sends
    // mystore18; the second raises it to 19, past the last grocery, and ends the level without any
    // wait.
    Cafe::mycounter = 17;
    room->beltscenario();
    EXPECT_TRUE(moving("mystore18"));
    EXPECT_FALSE(GameManager::Instance().endlevel);
    room->beltscenario();
    EXPECT_EQ(Cafe::mycounter, 19);
    EXPECT_TRUE(GameManager::Instance().endlevel);
    EXPECT_EQ(obj("belt1 (1)").local_scale().x, 1);  // left as the last ride set it
}

}  // namespace

}  // namespace game::testing
