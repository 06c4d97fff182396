// The oven on the authored level, played with a finger: what the content must hold, the four
// decoration categories in their order, the tools' trips in any order and the end on the fourth
// return, and the stove's rules and rows (alike in names) staying out of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/looping_effects.h"
#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_drag.h"
#include "interaction/tap_button.h"
#include "rooms/stove/stove.h"
#include "runtime/physics/box_collider.h"
#include "tests/rooms/oven_fixture.h"

namespace game::testing {
namespace {

// One row per decoration category. The number c serves as the suffix of "mydecobuttons", as the
// expected ObjectNumber and as the index into the room's selections, so it counts from 1. The
// family is the name stem of the choice buttons, and method is the call name expected in their
// TouchUp. The first of the displays is the one whose pop is measured, and pop is the scale at
// which it comes to rest.
struct CategoryCase {
    int c;
    const char* family;
    const char* method;
    std::vector<const char*> displays;
    float pop;
};

// Keep the rows in the order of c, without gaps. The hand-over test reads kCategories[k.c] as the
// row after the current one: with c = 1, index 1 is the row of category 2 and its "show2".
// Oven::kCategories is something else, the number of categories.
const CategoryCase kCategories[] = {
    {1, "decobuttons", "First_fun", {"show1", "showchild1"}, 0.6472709f},
    {2, "ddecobuttons", "Second_fun", {"show2"}, 1},
    {3, "sdecobuttons", "third_fun", {"show3", "show3 (1)"}, 1.254501f},
    {4, "adecobuttons", "Fourth_fun", {"show4"}, 0.9973308f},
};

TEST_F(OvenRoom, TheLevelHoldsWhatTheRoomAndItsRulesAddress) {
    // Index 0 is not looked at here; the four categories use 1 to 4, hence five entries.
    ASSERT_EQ(room->selections.size(), 5u);
    for (const CategoryCase& k : kCategories) {
        SCOPED_TRACE(k.method);
        rt::GameObject& category = obj("mydecobuttons" + std::to_string(k.c));
        auto* button = category.get<TapButton>();
        ASSERT_NE(button, nullptr);
        // Category 1 alone begins tappable and at full alpha. The others begin disabled and half
        // faded, and get their turn from the choice made before them.
        EXPECT_EQ(button->enabled(), k.c == 1);
        EXPECT_FLOAT_EQ(sprite(category.name()).color.a, k.c == 1 ? 1 : 0.5f);
        EXPECT_EQ(button->ObjectNumber, k.c);
        EXPECT_EQ(button->TouchUp, "deco");
        EXPECT_EQ(button->targetObject.get(), &room->object());
        rt::GameObject* panel = room->selections[k.c].get();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->active_self());
        for (int n = 1; n <= Oven::kChoices; ++n) {
            // The panel has just been found switched off, so obj() reaches these buttons through
            // its fallback to inactive objects.
            rt::GameObject& choice = obj(k.family + std::to_string(n));
            EXPECT_EQ(choice.parent(), panel) << choice.name();
            auto* b = choice.get<TapButton>();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->ObjectNumber, n);
            EXPECT_EQ(b->TouchUp, k.method);
            EXPECT_EQ(b->targetObject.get(), &room->object());
        }
        for (const char* d : k.displays) EXPECT_NE(obj(d).get<rt::SpriteRenderer>(), nullptr) << d;
        EXPECT_EQ(obj(k.displays[0]).local_scale().x, 0) << "pops into view when chosen";
    }
    for (int n = 1; n <= Oven::kTools; ++n) {
        rt::GameObject& tool = obj("mytool" + std::to_string(n));
        EXPECT_EQ(tool.parent(), &obj("popup2"));
        EXPECT_NE(tool.get<KitchenCollision>(), nullptr);
        EXPECT_NE(tool.get<rt::BoxCollider>(), nullptr);
        // No drag yet: the tools receive it after the fourth choice, once the shelf has come in. A
        // drag in the authored content would let a tool be taken during the decorating.
        EXPECT_EQ(tool.get<KitchenDrag>(), nullptr);
    }
    for (int n = 1; n <= 4; ++n) {
        rt::GameObject& spot = obj("col" + std::to_string(n));
        EXPECT_EQ(spot.parent()->parent(), &room->object()) << "the oven's, not the stove's";
        EXPECT_NE(spot.get<rt::BoxCollider>(), nullptr);
        // The parking test reads the scale of this first child, the hand over the spot, without
        // asking whether it is there.
        ASSERT_NE(spot.child(0), nullptr);
        // These four marks begin hidden. Holding a tool shows the two of its own spots, and
        // parking or letting go hides them again.
        EXPECT_FALSE(sprite("p" + std::to_string(n)).enabled());
    }
}

// A held tool is drawn at scale 1; were its box to reach both of its spots at once, one contact
// step would park it twice and its two returns would be counted from one trip.
TEST_F(OvenRoom, AHeldToolCannotTouchBothOfItsSpotsAtOnce) {
    for (int n = 1; n <= Oven::kTools; ++n) {
        rt::GameObject& tool = obj("mytool" + std::to_string(n));
        // The tool may carry the authored box or one as large as its picture, so the larger extent
        // on each axis is taken. The bound then holds for both.
        const rt::Vec2 authored = {tool.get<rt::BoxCollider>()->size.x,
                                   tool.get<rt::BoxCollider>()->size.y};
        const rt::Vec2 drawn = sprite(tool.name()).size;  // the box a new controller brings
        const float half_w = std::max(authored.x, drawn.x) / 2;
        const float half_h = std::max(authored.y, drawn.y) / 2;
        // Tool n owns the spots 2n - 1 and 2n: tool 1 has col1 and col2, tool 2 has col3 and col4.
        rt::GameObject& a = obj("col" + std::to_string(2 * n - 1));
        rt::GameObject& b = obj("col" + std::to_string(2 * n));
        const rt::Vec3 spot = a.get<rt::BoxCollider>()->size;
        const float gap_x = std::abs(a.position().x - b.position().x);
        const float gap_y = std::abs(a.position().y - b.position().y);
        // To touch both spots the tool must bridge the space between their inner edges, which is
        // the distance of the centres less half a spot at either end. With a tool 2 wide and spots
        // 1 wide, centres 3 apart leave exactly 2, so 3 is the least distance that passes. Being
        // far enough apart on one axis is enough, because boxes overlap only when they do so on
        // both.
        EXPECT_TRUE(gap_x >= 2 * half_w + spot.x || gap_y >= 2 * half_h + spot.y) << tool.name();
    }
}

// Each choice puts its picture on the category's displays, pops the first, closes the panel
// and hands over to the next category; the later categories stay as they were.
TEST_F(OvenRoom, EachChoiceDecoratesAndHandsOverToTheNextCategory) {
    // The rows are played one after another in the same scene. Each pass needs the one before it,
    // since a category's button is enabled by the previous choice.
    for (const CategoryCase& k : kCategories) {
        SCOPED_TRACE(k.method);
        // Gives the choices 3, 3, 2 and 1 for the categories 1 to 4, so that the test does not
        // lean on one button number throughout.
        const int choice = k.c == 1 ? 3 : 5 - k.c;
        rt::GameObject* panel = room->selections[k.c].get();
        tap("mydecobuttons" + std::to_string(k.c));
        ASSERT_TRUE(panel->active_self());
        const std::string chosen = k.family + std::to_string(choice);
        // Read before the tap, so that the expected picture cannot be affected by what the choice
        // does to its button.
        const std::string picture = sprite(chosen).sprite;
        tap(chosen);
        EXPECT_FALSE(panel->active_self());
        for (const char* d : k.displays) EXPECT_EQ(sprite(d).sprite, picture) << d;
        // Follows the scale through sixty frames, one second, and keeps the peak. Looking at the
        // end alone would not tell an elastic pop from a plain growth. For category 2, which rests
        // at 1, the peak must pass 1.05.
        float most = 0;
        for (int i = 0; i < 60; ++i, frame())
            most = std::max(most, obj(k.displays[0]).local_scale().x);
        EXPECT_GT(most, k.pop * 1.05f) << "an elastic pop overshoots";
        EXPECT_NEAR(obj(k.displays[0]).local_scale().x, k.pop, 1e-4);
        EXPECT_NEAR(obj(k.displays[0]).local_scale().y, k.pop, 1e-4);
        // One choice disables the whole family, the chosen button included, so a decoration cannot
        // be changed afterwards.
        for (int n = 1; n <= Oven::kChoices; ++n)
            EXPECT_FALSE(obj(k.family + std::to_string(n)).get<TapButton>()->enabled());
        rt::GameObject& done = obj("mydecobuttons" + std::to_string(k.c));
        EXPECT_FALSE(done.get<TapButton>()->enabled());
        EXPECT_FLOAT_EQ(sprite(done.name()).color.a, 0.5f);
        // The last category has no successor, and kCategories[4] would lie past the end of the
        // four rows.
        if (k.c < Oven::kCategories) {
            rt::GameObject& next = obj("mydecobuttons" + std::to_string(k.c + 1));
            EXPECT_TRUE(next.get<TapButton>()->enabled());
            EXPECT_FLOAT_EQ(sprite(next.name()).color.a, 1);
            // The next category has its button but not yet its picture; that display stays at
            // scale 0 until its own choice.
            EXPECT_EQ(obj(kCategories[k.c].displays[0]).local_scale().x, 0);
        }
    }
}

TEST_F(OvenRoom, CategoriesOpenOnlyInTurnAndOnlyOnce) {
    tap("mydecobuttons2");
    EXPECT_FALSE(room->selections[2]->active_self()) << "not its turn yet";
    tap("mydecobuttons1");
    // A second tap must leave the panel open; a toggle would close it here.
    tap("mydecobuttons1");
    EXPECT_TRUE(room->selections[1]->active_self());
    tap("decobuttons1");
    tap("mydecobuttons1");
    // Time for the pop to settle. The tap on the finished category must neither open its panel nor
    // disturb the scale its display rests at.
    run(1);
    EXPECT_FALSE(room->selections[1]->active_self()) << "a done category stays closed";
    EXPECT_NEAR(obj("show1").local_scale().x, 0.6472709f, 1e-5);
}

TEST_F(OvenRoom, TheFourthChoiceSwapsTheDecorationBarForTheToolShelf) {
    decorate();
    // Right after the last choice the shelf is still on its way, and a tool must not be draggable
    // before it arrives.
    EXPECT_EQ(obj("mytool1").get<KitchenDrag>(), nullptr);
    run(1.1);
    EXPECT_NEAR(obj("popup1").position().x, -8, 1e-4);
    EXPECT_NEAR(obj("popup2").position().x, -5.3f, 1e-4);
    for (int n = 1; n <= Oven::kTools; ++n) {
        rt::GameObject& tool = obj("mytool" + std::to_string(n));
        EXPECT_NE(tool.get<KitchenDrag>(), nullptr);
        EXPECT_NE(tool.get<ButtonEffect>(), nullptr);
    }
}

// Begins where the decorating ends: the shelf is in and the tools can be dragged. The 1.2 seconds
// cover the change of bars, which the test above finds finished after 1.1.
class OvenTools : public OvenRoom {
protected:
    void SetUp() override {
        OvenRoom::SetUp();
        decorate();
        run(1.2);
    }
    // Takes the tool to its spot from below, round the other spots, so that it meets this one
    // first.
    void take(int tool, int spot) {
        const std::string name = "mytool" + std::to_string(tool);
        const rt::Vec3 at = obj("col" + std::to_string(spot)).position();
        // Three legs: straight down or up to kBelow, sideways to below the spot, then up into it.
        // A direct line could cross another spot and park the tool there.
        drag(name, {{obj(name).position().x, kBelow, 0}, {at.x, kBelow, 0}, at});
    }
    // World height of the sideways leg. It has to stay clear of the spots' boxes, or the tool
    // would meet one on the way.
    static constexpr float kBelow = -3.6f;
    // Positions relative to the shelf, which is the tools' parent. Parking places and resting
    // places are compared in these terms, while drags and spots use world positions.
    rt::Vec3 local(const std::string& name) { return obj(name).local_position(); }
};

TEST_F(OvenTools, ParkedOnEachSpotWhereTheRoomWantsItAndTheHandsHide) {
    struct Case {
        int tool, spot;
        float x, y;
    };
    // The second tool goes first and to its second spot, so neither the order of tools nor that of
    // spots can be taken for granted.
    const Case cases[] = {{2, 4, 10.288f, 2.365f}, {1, 1, 6.68f, -0.11f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        const std::string tool = "mytool" + std::to_string(c.tool);
        take(c.tool, c.spot);
        EXPECT_NEAR(local(tool).x, c.x, 1e-4);
        EXPECT_NEAR(local(tool).y, c.y, 1e-4);
        // Parking takes the drag from the tool and the box from the spot, so the finger can no
        // longer move the tool and the spot cannot be met again.
        EXPECT_EQ(obj(tool).get<KitchenDrag>(), nullptr);
        rt::GameObject& spot = obj("col" + std::to_string(c.spot));
        EXPECT_EQ(spot.get<rt::BoxCollider>(), nullptr);
        EXPECT_EQ(spot.child(0)->local_scale().x, 0);
        // The marks follow the numbering of the spots: tool 2 clears p3 and p4, tool 1 clears p1
        // and p2. Both marks go, also the one over the spot that was not used.
        for (int p = 2 * c.tool - 1; p <= 2 * c.tool; ++p)
            EXPECT_FALSE(sprite("p" + std::to_string(p)).enabled()) << p;
    }
    // The slot depends on the tool, not on the order of parking: tool 2 was parked first and is
    // still found in temp2.
    EXPECT_EQ(room->temp1.get(), &obj("mytool1"));
    EXPECT_EQ(room->temp2.get(), &obj("mytool2"));
}

// The crossed order, both tools rocking at once: each counts its own returns, and the fourth
// return ends the level, whichever tool makes it.
TEST_F(OvenTools, TheFourthReturnEndsTheLevelWhicheverToolItIs) {
    take(2, 4);
    take(1, 1);
    run(4.1);  // three seconds of rocking, one of coming back
    EXPECT_EQ(room_field("check1"), 1);
    EXPECT_EQ(room_field("check2"), 1);
    // The total of both tools' returns, here 1 + 1. The level's end hangs on this sum reaching 4,
    // while check1 and check2 follow the single tools.
    EXPECT_EQ(room_field("finalcounter"), 2);
    take(1, 2);
    run(4.1);
    EXPECT_EQ(room_field("check1"), 2);
    EXPECT_EQ(room_field("finalcounter"), 3);
    take(2, 3);
    // Long enough for the last return to be counted, at about four seconds, but not for the shelf
    // to finish leaving. The further second below lets it arrive and raises endlevel.
    run(4.05);
    EXPECT_EQ(room_field("check2"), 2);
    EXPECT_EQ(room_field("finalcounter"), 4);
    EXPECT_FALSE(GameManager::Instance().endlevel) << "the shelf is still leaving";
    run(1);
    EXPECT_NEAR(obj("popup2").local_position().x, -9, 1e-4);
    EXPECT_LT(obj("mytool1").position().x + 1, -8.9f) << "off screen";
    EXPECT_TRUE(GameManager::Instance().endlevel);
}

TEST_F(OvenTools, AfterItsFirstReturnAToolIsStillAndDraggableAfterItsSecondFaded) {
    rt::GameObject& tool = obj("mytool1");
    // Uses the second spot first; the first spot is left for the second trip below.
    take(1, 2);
    run(4.1);
    EXPECT_EQ(tool.get<ButtonEffect>(), nullptr);
    // No tween of any kind may be left on the tool. One still running would move, turn or scale it
    // while the finger holds it.
    EXPECT_EQ(engine.tweens().count(tool), 0) << "no wobble";
    EXPECT_EQ(tool.local_euler().z, 0);
    EXPECT_NEAR(tool.local_scale().x, Oven::kToolRestScale, 1e-5);
    EXPECT_NEAR(local("mytool1").x, -0.41f, 1e-4);
    EXPECT_NEAR(local("mytool1").y, 1.561f, 1e-4);
    ASSERT_NE(tool.get<KitchenDrag>(), nullptr);
    ASSERT_NE(tool.get<rt::BoxCollider>(), nullptr);
    // The box has to be back as well as the drag, and as a trigger, for the tool to make its
    // second trip.
    EXPECT_TRUE(tool.get<rt::BoxCollider>()->trigger);
    take(1, 1);
    run(4.1);
    EXPECT_FLOAT_EQ(sprite("mytool1").color.a, 0.5f);
    EXPECT_EQ(tool.get<KitchenDrag>(), nullptr);
    // Compared exactly afterwards: the finger runs the full path of a drag, and the tool must not
    // shift at all.
    const rt::Vec3 rest = tool.position();
    take(1, 1);
    EXPECT_EQ(tool.position(), rest) << "cannot be dragged any more";
}

// The wiper comes back along a straight line at an even pace; the brush first swings away from
// its shelf before it comes.
TEST_F(OvenTools, TheWiperComesBackStraightTheBrushSwingsOutFirst) {
    struct Case {
        int tool, spot;
        rt::Vec3 shelf;
    };
    // The shelf values are the tools' resting places in the shelf's own coordinates, the same
    // space as local_position() below.
    const Case cases[] = {{1, 1, {-0.41f, 1.561f, 0}}, {2, 3, {-0.49f, -0.88f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::string name = "mytool" + std::to_string(c.tool);
        rt::GameObject& tool = obj(name);
        take(c.tool, c.spot);
        const rt::Vec3 parked = tool.local_position();
        // Waits for the move itself instead of a fixed time, so that the measurement starts with
        // the trip. It gives up after 300 frames, five seconds. When the tween is found, the
        // second half of the condition is not evaluated and waited stays below 300; on giving up
        // it ends at 301.
        int waited = 0;
        while (engine.tweens().count(tool, rt::TweenKind::Move) == 0 && waited++ < 300) frame();
        ASSERT_LT(waited, 300) << "never sent back";
        run(0.25);
        const rt::Vec3 p = tool.local_position();
        const float before = std::hypot(parked.x - c.shelf.x, parked.y - c.shelf.y);
        const float now = std::hypot(p.x - c.shelf.x, p.y - c.shelf.y);
        if (c.tool == 1) {
            // A quarter of a one-second trip at an even pace leaves three quarters of the way. One
            // frame more or less changes this by about 0.017, which the tolerance takes in.
            EXPECT_NEAR(now / before, 0.75f, 0.03f);
            // Cross product of the way gone and the whole way, zero when both point along one
            // line. From (0, 0) towards (4, 2), the point (1, 0.5) gives 1 * 2 - 0.5 * 4 = 0.
            const float cross = (p.x - parked.x) * (c.shelf.y - parked.y) -
                                (p.y - parked.y) * (c.shelf.x - parked.x);
            EXPECT_NEAR(cross, 0, 1e-3) << "on the straight line";
        } else {
            // After the same quarter second the brush is further from its shelf than where it was
            // parked, which a direct way home could not give.
            EXPECT_GT(now, before);
        }
    }
}

// The stove's spots share the names "col1".."col3" and its rows serve "tool1".."tool3"; only
// the oven's rules and rows act on the oven's tools.
TEST_F(OvenTools, NothingOfTheStoveActsOnTheOvensTools) {
    EXPECT_EQ(running_room<Stove>(), nullptr);
    rt::GameObject& tool = obj("mytool1");
    // Holding brings the tool to full scale and shows the marks of both its spots; letting go away
    // from a spot undoes both.
    press(tool.position());
    EXPECT_EQ(tool.local_scale(), (rt::Vec3{1, 1, 1}));
    EXPECT_TRUE(sprite("p1").enabled());
    EXPECT_TRUE(sprite("p2").enabled());
    release(tool.position());
    const float s = 0.5013385f;
    EXPECT_EQ(tool.local_scale(), (rt::Vec3{s, s, s}));
    EXPECT_FALSE(sprite("p1").enabled());
    take(1, 1);
    EXPECT_NEAR(local("mytool1").x, 6.68f, 1e-4) << "parked by the oven's rule alone";
}

TEST(OvenAbsent, TheStoveLevelPlaysWithoutTheOven) {
    // No fixture here, so the test resets the game-wide state itself before the start, and again
    // at the end together with the chosen level.
    GameManager::reset_for_tests();
    rt::Engine engine;
    start_play_scene(engine, 6);
    EXPECT_EQ(running_room<Oven>(), nullptr);
    EXPECT_NE(running_room<Stove>(), nullptr);
    // find() looks for active objects, so this says that none of the oven's marks is showing, not
    // that the scene file lacks them.
    EXPECT_EQ(engine.scene().find("p1"), nullptr);
    UI::level = 0;
    GameManager::reset_for_tests();
}

}  // namespace
}  // namespace game::testing
