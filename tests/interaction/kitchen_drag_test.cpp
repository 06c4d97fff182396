// The item drag controller: which rows a held thing chooses, its rest state, and the snap of the
// numbered item families into their outlines. The rows and families here are registered for the
// fixture's test room (and one for a second test room, which must never be asked).
#include <string>
#include <vector>

#include "interaction/appearance.h"
#include "interaction/kitchen_drag_rules.h"
#include "tests/interaction/kitchen_bits.h"

namespace game::testing {
namespace {

// What the test rows saw, in order: "<row>:<n>:press|release".
std::vector<std::string>& row_log() {
    // Built on the first call, so a row can log into it without depending on the order in which
    // static objects are set up. It lives until the program ends, so entries carry over from one
    // test to the next unless they are cleared.
    static std::vector<std::string> log;
    return log;
}
void log_row(const char* row, int n, bool press) {
    row_log().push_back(std::string(row) + ":" + std::to_string(n) +
                        (press ? ":press" : ":release"));
}

// The shapes of the game's rows: a tag with a pointer, an exact name with tagged pointers, a
// numbered outline family, and a numbered tool with a held scale that outlasts the rest scale.
// Another room has a row for the same tools: it is never asked for the fixture room's things.
[[maybe_unused]] const bool rows = [] {
    // The rows are added once, while static objects are initialised and before any test runs. The
    // order of these calls matters: a thing that matches both the tag row and the item row must
    // log garbage first, and a test below compares the log in that order.
    add_kitchen_row<FixtureRoom>(
        {.tag = "t_garbage", .apply = [](Room&, KitchenDrag& h, int n, bool p) {
             log_row("garbage", n, p);
             show_pointer(h.engine().scene(), "t_garbagepointer", p);
         }});
    add_kitchen_row<FixtureRoom>(
        {.name = "t_cloth", .apply = [](Room&, KitchenDrag& h, int n, bool p) {
             log_row("cloth", n, p);
             show_tagged_pointers(h.engine().scene(), h.respawns, "t_dusterpointers", p);
         }});
    add_kitchen_row<FixtureRoom>(
        {.name = "t_item", .count = 8, .apply = [](Room&, KitchenDrag& h, int n, bool p) {
             // The number matched in the held thing's name picks the outline, so holding t_item3
             // shows t_hint3.
             log_row("item", n, p);
             show_outline(h.engine().scene(), "t_hint" + std::to_string(n), p);
         }});
    add_kitchen_row<FixtureRoom>(
        {.name = "t_tool", .count = 3, .apply = [](Room&, KitchenDrag& h, int n, bool p) {
             log_row("tool", n, p);
             // The row sets the scale on both calls, 1 at press and 0.33317 at release. The scale
             // test compares with the same literal exactly, so the two must change together.
             const float s = p ? 1 : 0.33317f;
             h.object().set_local_scale({s, s, 0});
         }});
    // Name and count equal those of the row above, so the room type alone tells them apart. If
    // this row were asked, "other-room-tool:2:press" would turn up in the log of the t_tool2 case
    // and fail the comparison.
    add_kitchen_row<OtherFixtureRoom>(
        {.name = "t_tool", .count = 3, .apply = [](Room&, KitchenDrag&, int n, bool p) {
             log_row("other-room-tool", n, p);
         }});
    return true;
}();

// The room calls of the test families: which family placed what, seen at the moment of the call.
struct Placed {
    // Names are stored as strings, so an entry stays readable whatever happens to the objects
    // afterwards.
    std::string item;
    std::string parent;
    bool controller_gone = false;
};
std::vector<Placed>& placed_log() {
    static std::vector<Placed> log;
    return log;
}
void log_placed(Room&, KitchenDrag& held) {
    rt::GameObject& o = held.object();
    // An item without a parent logs an empty string. The last value needs both signs at once: the
    // controller is marked for removal, and the box can no longer be found on the object.
    placed_log().push_back({o.name(), o.parent() ? o.parent()->name() : "",
                            held.removal_pending() && !o.get<rt::BoxCollider>()});
}

// The four shapes of the game's families: three with a parent collecting placed items, one
// (the store) where items keep their parent.
[[maybe_unused]] const bool families = [] {
    // The number is the highest one that still snaps. The snap cases below use exactly this number
    // for each family, so a changed count here needs the same change there.
    add_kitchen_snap_family<FixtureRoom>({"t_kitem", "t_khint", 8, "t_checker", log_placed});
    add_kitchen_snap_family<FixtureRoom>(
        {"t_cafeitem", "t_cafehint", 11, "t_mychecker", log_placed});
    add_kitchen_snap_family<FixtureRoom>({"t_store", "t_storehint", 18, "", log_placed});
    add_kitchen_snap_family<FixtureRoom>({"t_game", "t_gamehint", 15, "t_checkmini", log_placed});
    return true;
}();

struct MatchCase {
    KitchenDragRow row;
    const char* name;
    const char* tag;
    // −1 means no match, 0 a match by tag or exact name, and anything above 0 the number read from
    // the name.
    int expected;
};

// A row with count 8 takes 1 to 8, written without a leading zero: item10 is too high, and item01
// fails although its value would be 1. A row without a count wants the whole name, so cloth1
// fails, and a tag row ignores a name that merely spells the tag.
TEST(KitchenDragRow, MatchesByTagExactNameOrNumberedName) {
    const KitchenDragRow items{.name = "item", .count = 8};
    const KitchenDragRow cloth{.name = "cloth"};
    const KitchenDragRow garbage{.tag = "garbage"};
    const MatchCase cases[] = {
        {items, "item1", "", 1},   {items, "item8", "", 8},      {items, "item9", "", -1},
        {items, "item", "", -1},   {items, "item10", "", -1},    {items, "item01", "", -1},
        {items, "items1", "", -1}, {items, "xitem1", "", -1},    {cloth, "cloth", "", 0},
        {cloth, "cloth1", "", -1}, {garbage, "x", "garbage", 0}, {garbage, "garbage", "", -1},
    };
    rt::Engine engine;
    for (const MatchCase& c : cases) {
        rt::GameObject* o = engine.scene().create(c.name);
        o->set_tag(c.tag);
        EXPECT_EQ(c.row.match(*o), c.expected) << c.name << " tag " << c.tag;
    }
}

class KitchenDragTest : public KitchenBits {
protected:
    // Both logs are shared by the whole program, so without this a test would also see the rows
    // and placements of those run before it.
    void SetUp() override {
        row_log().clear();
        placed_log().clear();
    }
};

struct RowCase {
    const char* name;
    const char* tag;
    std::vector<std::string> log;
};

// With both the tag and the numbered name, the two rows run at press and then the same two, in the
// same order, at release. t_item9 lies beyond the row's count of 8, so its log stays empty.
TEST_F(KitchenDragTest, EveryMatchingRowOfItsRoomRunsInTheOrderAddedAtPressAndRelease) {
    const RowCase cases[] = {
        {"junk", "t_garbage", {"garbage:0:press", "garbage:0:release"}},
        {"t_cloth", "", {"cloth:0:press", "cloth:0:release"}},
        {"t_item7", "", {"item:7:press", "item:7:release"}},
        {"t_item7",
         "t_garbage",
         {"garbage:0:press", "item:7:press", "garbage:0:release", "item:7:release"}},
        {"t_tool2", "", {"tool:2:press", "tool:2:release"}},
        {"t_item9", "", {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        row_log().clear();
        rt::GameObject* o = draggable(c.name, {-3, -2, 0});
        o->set_tag(c.tag);
        frame();
        press(o->position());
        hold({0, 0, 0});
        release({0, 0, 0});
        EXPECT_EQ(row_log(), c.log);
        // The next case puts its object at the same spot, so this one has to be gone before the
        // next press.
        scene().destroy(o);
        frame();
    }
}

TEST_F(KitchenDragTest, RowsShowPointersAndOutlinesWhileHeld) {
    rt::GameObject* gp = pointer("t_garbagepointer");
    rt::GameObject* dp1 = pointer("dp1", "t_dusterpointers");
    rt::GameObject* dp2 = pointer("dp2", "t_dusterpointers");
    rt::GameObject* hint = outline("t_hint3", {5, 3, 0});
    rt::GameObject* junk = draggable("junk", {-3, -2, 0});
    junk->set_tag("t_garbage");
    rt::GameObject* cloth = draggable("t_cloth", {-1, -2, 0});
    rt::GameObject* item = draggable("t_item3", {1, -2, 0});
    frame();

    press(junk->position());
    EXPECT_TRUE(sprite_on(gp));
    release(junk->position());
    EXPECT_FALSE(sprite_on(gp));

    press(cloth->position());
    EXPECT_TRUE(sprite_on(dp1) && sprite_on(dp2));
    // The controller's own list is handed to the row's pointer call, and after the press it holds
    // one entry for each of the two tagged pointers.
    EXPECT_EQ(cloth->get<KitchenDrag>()->respawns.size(), 2u);
    release(cloth->position());
    EXPECT_FALSE(sprite_on(dp1) || sprite_on(dp2));

    press(item->position());
    EXPECT_FLOAT_EQ(alpha(hint), 0.5f);
    release(item->position());
    EXPECT_FLOAT_EQ(alpha(hint), 0);
}

TEST_F(KitchenDragTest, HeldAboveEverythingAndBackToRestOnRelease) {
    rt::GameObject* plain = draggable("cup", {-2, -1, 0}, 7);
    plain->set_local_scale({0.6f, 0.6f, 1});
    rt::GameObject* tool = draggable("t_tool1", {2, -1, 0}, 7);
    tool->set_local_scale({0.6f, 0.6f, 1});
    frame();
    // The cup matches no row and shows the plain return to rest. The tool matches the numbered
    // row, whose release scale must survive that same return.
    for (rt::GameObject* o : {plain, tool}) {
        SCOPED_TRACE(o->name());
        press(o->position());
        EXPECT_EQ(order(o), KitchenDrag::kHeldOrder);
        o->set_local_scale({2, 2, 2});  // anything may change the scale while it is held
        hold({0, 2, 0});
        EXPECT_NEAR(o->position().y, 2, 1e-4);
        release({0, 2, 0});
        EXPECT_EQ(order(o), 7);
    }
    EXPECT_NEAR(plain->position().x, -2, 1e-5);
    EXPECT_EQ(plain->local_scale(), (rt::Vec3{0.6f, 0.6f, 1})) << "the rest scale comes back";
    EXPECT_NEAR(tool->position().x, 2, 1e-5);
    // The row's value can only be left standing if it is written after the rest scale of 0.6 has
    // been put back. Swapping those two steps at release would break this line.
    EXPECT_EQ(tool->local_scale(), (rt::Vec3{0.33317f, 0.33317f, 0})) << "a row's scale wins";
}

// The frame after each draggable lets its controller take effect before the order is read. Once
// the newer one is removed, the instance is empty and does not fall back to the older controller,
// yet the remembered order stays 12 rather than returning to 3.
TEST_F(KitchenDragTest, NewestControllersRestOrderOutlivesIt) {
    draggable("older", {-2, -1, 0}, 3);
    frame();
    EXPECT_EQ(KitchenDrag::rest_order_of_newest(), 3);
    rt::GameObject* newer = draggable("newer", {2, -1, 0}, 12);
    frame();
    newer->remove(newer->get<KitchenDrag>());
    frame();
    EXPECT_FALSE(KitchenDrag::instance);
    EXPECT_EQ(KitchenDrag::rest_order_of_newest(), 12);
}

struct SnapCase {
    const char* items;
    const char* hints;
    int n;
    const char* parent;  // empty: the item keeps the parent it had
};

class KitchenSnap : public KitchenDragTest, public ::testing::WithParamInterface<SnapCase> {
protected:
    // The item at rest under a shelf, its outline at (3, 1), the family's parent if it has one.
    void build() {
        const SnapCase& c = GetParam();
        shelf = create("shelf");
        item = draggable(std::string(c.items) + std::to_string(c.n), {-3, -2, 0});
        item->set_parent(shelf);
        hint = outline(std::string(c.hints) + std::to_string(c.n), {3, 1, 0});
        // Tests the first character, so the store family, with its empty name, gets no collecting
        // object.
        if (*c.parent) create(c.parent);
        frame();
    }
    rt::GameObject *shelf = nullptr, *item = nullptr, *hint = nullptr;
};

// The item is held 0.49 away from the outline on both axes. The straight distance is about 0.69,
// so the snap works because each axis is measured on its own against 0.5, not as a radius.
TEST_P(KitchenSnap, WithinHalfAUnitTheItemIsPlacedAndTheRoomTold) {
    const SnapCase& c = GetParam();
    build();
    press(item->position());
    hold({3.49f, 0.51f, 0});
    // Stops the test here if nothing was placed, as the lines below read the first entry.
    ASSERT_EQ(placed_log().size(), 1u);
    EXPECT_EQ(placed_log()[0].item, item->name());
    EXPECT_EQ(placed_log()[0].parent, *c.parent ? c.parent : "shelf");
    EXPECT_TRUE(placed_log()[0].controller_gone) << "controller and collider go before the call";
    EXPECT_FLOAT_EQ(alpha(item), 0);
    EXPECT_FLOAT_EQ(alpha(hint), 1);
    EXPECT_FALSE(draggable_now(item));
    // The item turns transparent where it was let in and is not moved onto the outline, which
    // becomes opaque in its place.
    const rt::Vec3 dropped = item->position();
    EXPECT_NEAR(dropped.x, 3.49f, 1e-4);

    hold({0, 0, 0});
    release({0, 0, 0});
    EXPECT_EQ(item->position(), dropped) << "a placed item gets no more drag frames nor release";
    // The rest order is put back at release, and a placed item gets none, so it keeps the held
    // order.
    EXPECT_EQ(order(item), KitchenDrag::kHeldOrder);
    EXPECT_FLOAT_EQ(alpha(hint), 1);
    EXPECT_EQ(placed_log().size(), 1u);
}

// The limit itself is outside: 3.5 − 3 is exactly 0.5 and does not snap. The four points try both
// axes and both directions, each with the other axis well within reach, so one near axis is not
// enough.
TEST_P(KitchenSnap, HalfAUnitAwayOnOneAxisIsNotNear) {
    build();
    press(item->position());
    for (rt::Vec3 at : {rt::Vec3{3.5f, 1, 0}, rt::Vec3{3, 0.5f, 0}, rt::Vec3{2.5f, 1.2f, 0},
                        rt::Vec3{2.8f, 1.5f, 0}}) {
        hold(at);
        EXPECT_TRUE(placed_log().empty()) << at.x << ", " << at.y;
    }
    release({0, 0, 0});
    EXPECT_TRUE(draggable_now(item));
    EXPECT_FLOAT_EQ(alpha(hint), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, KitchenSnap,
                         ::testing::Values(SnapCase{"t_kitem", "t_khint", 8, "t_checker"},
                                           SnapCase{"t_cafeitem", "t_cafehint", 11, "t_mychecker"},
                                           SnapCase{"t_store", "t_storehint", 18, ""},
                                           SnapCase{"t_game", "t_gamehint", 15, "t_checkmini"}));

// The family ends at 8. The item is held exactly on an outline with its own number, so only the
// count can keep it from snapping.
TEST_F(KitchenDragTest, NumbersOutsideTheFamilyNeverSnap) {
    rt::GameObject* item = draggable("t_kitem9", {-3, -2, 0});
    outline("t_khint9", {3, 1, 0});
    frame();
    press(item->position());
    hold({3, 1, 0});
    EXPECT_TRUE(placed_log().empty());
    EXPECT_TRUE(draggable_now(item));
}

}  // namespace
}  // namespace game::testing
