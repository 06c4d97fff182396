// What pressing and releasing a dragged object shows and hides in the bathroom.
#include <array>

#include "tests/interaction/bathroom_bits.h"
#include "tests/interaction/fixture_room.h"

namespace game::testing {
namespace {

// Drives a bathroom built in code through press, hold and release frames and checks which hints,
// arrows, tweens, sprite orders and lists change at each stage. DragRows lays out the dirt and the
// things to drag, then runs one frame before a test presses. Two fixtures derived from it repeat
// the checks over step values and for objects parented outside the bathroom. The order of these
// tags matters: index k goes with tools_counter k + 1, so waterfloor goes with 2.
const std::array<const char*, 4> kDirtTags = {"walldust", "waterfloor", "dustfloor", "dustfloor2"};

class DragRows : public BathroomBits {
protected:
    void SetUp() override {
        add_room();
        // Two spots of every step's dirt, far from where the tests drag.
        for (int k = 0; k < 4; ++k)
            for (int n = 1; n <= 2; ++n)
                dirt(std::string(kDirtTags[k]) + std::to_string(n), kDirtTags[k],
                     {-7.0f + 2 * k, 4.0f - n, 0});
        garbage = draggable("garbage1", {-2, -2, 0});
        garbage->set_tag("garbage");
        tool = draggable("sponge", {2, -2, 0});
        tub = draggable("tub", {-4, -3, 0});
        place = add_tub_place({4, -3, 0});
        frame();  // the room starts and the controllers record their rest
    }

    // Which step's dirt shows its hint: the index into kDirtTags, -1 for none, -2 for a mix.
    int shown_step() {
        // Two passes are needed: the first returns -2 when hints of two tags show at once, the
        // second when only some spots of one tag do. With only walldust1's hint on, shown becomes
        // 0 and walldust2 then makes the result -2. No test expects -2, so a mix fails the
        // comparison.
        int shown = -1;
        for (int k = 0; k < 4; ++k)
            for (rt::GameObject* d : scene().find_all_with_tag(kDirtTags[k])) {
                if (!hint_shown(d)) continue;
                if (shown != -1 && shown != k) return -2;
                shown = k;
            }
        if (shown < 0) return -1;
        for (rt::GameObject* d : scene().find_all_with_tag(kDirtTags[shown]))
            if (!hint_shown(d)) return -2;
        return shown;
    }

    rt::GameObject* garbage_hint() { return scene().find_any("garbagehint"); }

    rt::GameObject *garbage = nullptr, *tool = nullptr, *tub = nullptr, *place = nullptr;
};

TEST_F(DragRows, PressingGarbageStopsItsTweensAndShowsTheBinHintUntilRelease) {
    // Both tweens last 5 seconds, so they are still running after the single frame below, and the
    // count of 0 comes from the press.
    engine.tweens().move_to(*garbage, {.x = 3, .time = 5});
    engine.tweens().rotate_to(*garbage, {.z = 90, .time = 5});
    frame();
    press(garbage->position());
    EXPECT_EQ(engine.tweens().count(*garbage), 0);
    EXPECT_TRUE(garbage_hint()->active_self());
    hold({-1, 0, 0});
    EXPECT_TRUE(garbage_hint()->active_self());
    release({-1, 0, 0});
    EXPECT_FALSE(garbage_hint()->active_self());
    EXPECT_EQ(engine.tweens().count(*garbage), 0) << "nothing was paused, so nothing resumes";
}

// Rows 2..5: whichever object is held, the step counter picks the dirt whose hints show.
class DragRowsByStep : public DragRows, public ::testing::WithParamInterface<int> {};

TEST_P(DragRowsByStep, AnyHeldObjectShowsTheRunningStepsDirtHintsUntilRelease) {
    const int step = GetParam();
    room->tools_counter = step;
    // Steps 1 to 4 map to indices 0 to 3, so step 3 expects dustfloor at index 2. The values 0 and
    // 5 lie just outside and expect no dirt hint.
    const int expected = step >= 1 && step <= 4 ? step - 1 : -1;
    for (rt::GameObject* held : {tool, garbage}) {
        SCOPED_TRACE(held->name());
        press(held->position());
        EXPECT_EQ(shown_step(), expected);
        if (expected >= 0) {
            const auto found = scene().find_all_with_tag(kDirtTags[expected]);
            // respawns must hold the step's dirt in the order the tag search returns it, not
            // merely the same objects. This is an ASSERT because the loop below indexes respawns
            // up to found's size.
            ASSERT_EQ(room->respawns.size(), found.size());
            for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(room->respawns[i].get(), found[i]);
        }
        hold({0, 1, 0});
        release({0, 1, 0});
        EXPECT_EQ(shown_step(), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Bathroom, DragRowsByStep, ::testing::Values(0, 1, 2, 3, 4, 5));

TEST_F(DragRows, TheTubHidesItsArrowAndHalfShowsItsPlaceWhileHeldAway) {
    room->tubarrow->set_active(true);
    press(tub->position());
    EXPECT_FALSE(room->tubarrow->active_self());
    EXPECT_FLOAT_EQ(alpha(place), 0.5f);
    hold({0, -3, 0});  // 4 from its place: no snap
    release({0, -3, 0});
    EXPECT_TRUE(room->tubarrow->active_self());
    EXPECT_FLOAT_EQ(alpha(place), 0);
    EXPECT_TRUE(tub->get<dg>() != nullptr);
}

TEST_F(DragRows, ReleaseRestoresRestPositionAndOrderButNotAScaleGivenWhileHeld) {
    press(tool->position());
    EXPECT_EQ(tool->get<rt::SpriteRenderer>()->order, dg::kHeldOrder);
    hold({1, 1, 0});
    // The press was at the tool's centre, so the centre follows the pointer to (1, 1). The
    // tolerance allows for the trip through screen pixels.
    EXPECT_NEAR(tool->position().x, 1, 1e-4);
    EXPECT_NEAR(tool->position().y, 1, 1e-4);
    // Set after the press, so a release that put back a scale saved at the press would undo it and
    // fail the last check.
    tool->set_local_scale({0.7f, 0.7f, 1});
    release({1, 1, 0});
    EXPECT_FLOAT_EQ(tool->local_position().x, 2);
    EXPECT_FLOAT_EQ(tool->local_position().y, -2);
    EXPECT_EQ(tool->get<rt::SpriteRenderer>()->order, 5);
    EXPECT_FLOAT_EQ(tool->local_scale().x, 0.7f);
}

TEST_F(DragRows, EachListenerListIsAddedToAndRemovedFromOnItsOwn) {
    dg* d = tool->get<dg>();
    std::string heard;
    const auto down = d->add_down_listener([&] { heard += "d"; });
    // This id is not kept: the move listener stays for the second drag, where losing only the down
    // listener turns dmu into mu.
    d->add_move_listener([&] { heard += "m"; });
    const auto up = d->add_up_listener([&] { heard += "u"; });
    press(tool->position());
    hold({1, 1, 0});
    release({1, 1, 0});
    EXPECT_EQ(heard, "dmu");

    EXPECT_TRUE(d->remove_down_listener(down));
    EXPECT_FALSE(d->remove_up_listener(down)) << "an id belongs to the list it was added to";
    EXPECT_FALSE(d->remove_down_listener(down)) << "removed already";
    heard.clear();
    press(tool->position());
    hold({1, 1, 0});
    release({1, 1, 0});
    EXPECT_EQ(heard, "mu");
    EXPECT_TRUE(d->remove_up_listener(up));
}

// A held thing in another room, or in no room at all, gets none of the bathroom's rows, even
// with the same names; it is still dragged and put back.
enum class Absent { OtherRoom, NoRoom };

class DragRowsWithoutBathroom : public DragRows, public ::testing::WithParamInterface<Absent> {};

TEST_P(DragRowsWithoutBathroom, NoRowActs) {
    // These settings make a wrongly applied row visible: inside the bathroom, a press at step 1
    // shows the walldust hints and pressing the tub hides the arrow.
    room->tools_counter = 1;
    room->tubarrow->set_active(true);
    rt::GameObject* arrow = room->tubarrow.get();
    rt::GameObject* elsewhere = nullptr;
    if (GetParam() == Absent::OtherRoom) {
        elsewhere = scene().create("otherroom");
        elsewhere->add<OtherFixtureRoom>();
    }
    // For NoRoom, elsewhere is still null, so each object leaves the level root and has no room
    // above it.
    for (rt::GameObject* held : {garbage, tool, tub}) held->set_parent(elsewhere);
    for (rt::GameObject* held : {garbage, tool, tub}) {
        SCOPED_TRACE(held->name());
        press(held->position());
        EXPECT_FALSE(garbage_hint()->active_self());
        EXPECT_EQ(shown_step(), -1);
        EXPECT_TRUE(arrow->active_self());
        EXPECT_FLOAT_EQ(alpha(place), 0);
        EXPECT_EQ(held->get<rt::SpriteRenderer>()->order, dg::kHeldOrder);
        hold({0, 1, 0});
        EXPECT_NEAR(held->position().y, 1, 1e-4);
        release({0, 1, 0});
        EXPECT_EQ(shown_step(), -1);
        EXPECT_TRUE(arrow->active_self());
    }
}

INSTANTIATE_TEST_SUITE_P(Bathroom, DragRowsWithoutBathroom,
                         ::testing::Values(Absent::OtherRoom, Absent::NoRoom),
                         [](const auto& info) {
                             return info.param == Absent::OtherRoom ? "other_room" : "no_room";
                         });

}  // namespace
}  // namespace game::testing
