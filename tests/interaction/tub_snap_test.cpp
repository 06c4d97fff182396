// The tub snaps into its place when a drag brings it within 0.5 of it on both axes, strictly.
#include "tests/interaction/bathroom_bits.h"

namespace game::testing {
namespace {

TEST(TubNear, StrictlyWithinHalfAUnitOnXAndYWhateverZ) {
    const rt::Vec3 place{2, -1, 0};
    struct Case {
        rt::Vec3 at;
        bool near;
    };
    const Case cases[] = {
        {{2.5f, -1, 0}, false}, {{1.5f, -1, 0}, false},     {{2, -0.5f, 0}, false},
        {{2, -1.5f, 0}, false}, {{2.49f, -0.51f, 0}, true}, {{1.51f, -1.49f, 0}, true},
        {{2, -1, 40}, true},    {{2.49f, -1.5f, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dg::near(c.at, place), c.near) << c.at.x << ", " << c.at.y << ", " << c.at.z;
}

class TubSnap : public BathroomBits {
protected:
    void SetUp() override {
        add_room();
        room->tubarrow->set_active(true);
        place = add_tub_place({0, 0, 0});
        tub = draggable("tub", {-3, 2, 0});
        frame();
    }

    // Presses the tub at its centre, so that it then sits exactly where the pointer is.
    void drag_to(rt::Vec3 at) {
        press(tub->position());
        hold(at);
    }

    rt::GameObject *place = nullptr, *tub = nullptr;
};

// Half a unit away on one axis is not near, whichever side.
class TubSnapAtTheEdge : public TubSnap, public ::testing::WithParamInterface<rt::Vec3> {};

TEST_P(TubSnapAtTheEdge, DoesNotSnap) {
    drag_to(GetParam());
    ASSERT_EQ(tub->position().x, GetParam().x) << "the pointer must land the tub exactly";
    ASSERT_EQ(tub->position().y, GetParam().y);
    EXPECT_FLOAT_EQ(alpha(tub), 1);
    EXPECT_FLOAT_EQ(alpha(place), 0.5f);
    EXPECT_FALSE(place->child(0)->active_self());
    EXPECT_NE(tub->get<dg>(), nullptr);
    EXPECT_FALSE(room->tap->enabled());
    release(GetParam());
    EXPECT_TRUE(room->tubarrow->active_self());
    EXPECT_FLOAT_EQ(tub->local_position().x, -3);
}

INSTANTIATE_TEST_SUITE_P(Bathroom, TubSnapAtTheEdge,
                         ::testing::Values(rt::Vec3{0.5f, 0, 0}, rt::Vec3{-0.5f, 0, 0},
                                           rt::Vec3{0, 0.5f, 0}, rt::Vec3{0, -0.5f, 0},
                                           rt::Vec3{0.25f, 0.5f, 0}));

TEST_F(TubSnap, WithinOnBothAxesPlacesTheTubAndOpensTheTap) {
    drag_to({0.49f, 0.49f, 0});
    EXPECT_FLOAT_EQ(alpha(tub), 0);
    EXPECT_FLOAT_EQ(alpha(place), 1);
    EXPECT_TRUE(place->child(0)->active_self());
    EXPECT_EQ(tub->get<dg>(), nullptr);
    EXPECT_EQ(tub->get<rt::BoxCollider>(), nullptr);
    EXPECT_FALSE(room->tubarrow) << "the arrow is destroyed";
    EXPECT_EQ(scene().find_any("tubarrow"), nullptr);
    EXPECT_TRUE(room->tap->enabled());
    EXPECT_TRUE(room->taparrow->active_self());

    // The press never gets its release: the tub stays where it was dropped, drawn as when held,
    // and its place stays shown.
    hold({3, 3, 0});
    release({3, 3, 0});
    EXPECT_NEAR(tub->position().x, 0.49f, 1e-4);
    EXPECT_NEAR(tub->position().y, 0.49f, 1e-4);
    EXPECT_EQ(tub->get<rt::SpriteRenderer>()->order, dg::kHeldOrder);
    EXPECT_FLOAT_EQ(alpha(place), 1);
}

TEST_F(TubSnap, OnlyTheObjectNamedTubSnaps) {
    rt::GameObject* other = draggable("bucket", {3, 3, 0});
    frame();
    press(other->position());
    hold({0, 0, 0});
    EXPECT_NE(other->get<dg>(), nullptr);
    EXPECT_FLOAT_EQ(alpha(place), 0);
    EXPECT_TRUE(room->tubarrow);
    release({0, 0, 0});
}

// The snap belongs to the bathroom: with its manager gone the tub is only dragged.
TEST_F(TubSnap, WithoutABathroomTheTubDoesNotSnapAndNothingElseBreaks) {
    rt::GameObject* arrow = room->tubarrow.get();
    level->remove(room);
    room = nullptr;
    frame();
    drag_to({0.2f, -0.2f, 0});
    EXPECT_FLOAT_EQ(alpha(place), 0);
    EXPECT_NE(tub->get<dg>(), nullptr);
    EXPECT_TRUE(arrow->active_self());
}

}  // namespace
}  // namespace game::testing
