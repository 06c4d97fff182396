// The toilet's level file holds what the room, its drag hints and its contact rules look up.
#include <fstream>
#include <regex>
#include <sstream>

#include "interaction/collision_script.h"
#include "interaction/dg.h"
#include "interaction/tap_button.h"
#include "runtime/physics/box_collider.h"
#include "tests/rooms/toilet_fixture.h"

namespace game::testing {
namespace {

// Width over height of an SVG under assets/, or nothing when the file is missing.
std::optional<float> svg_aspect(const std::string& path) {
    // The folder is joined on by string literal concatenation, so the macro has to expand to a
    // quoted string.
    std::ifstream in(std::string(TIDY_SOURCE_DIR "/assets/") + path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    // The match results keep iterators into this string, so it needs a name and has to live until
    // the last use of m.
    const std::string s = text.str();
    // Width and height must stand next to each other, one space apart and without units:
    // width="120" height="80" gives 1.5, while "120px" does not match and returns nothing. The
    // first match in the text wins.
    if (!std::regex_search(s, m, std::regex(R"(width="([0-9.]+)\" height="([0-9.]+)\")")))
        return std::nullopt;
    return std::stof(m[1]) / std::stof(m[2]);
}

using ToiletContent = ToiletRoom;

// The lookup by tag and the loop by name work together: eight tagged objects, and garbage1 to
// garbage8 all tagged, so no other active object can carry the tag and upset the room's count of
// eight.
TEST_F(ToiletContent, GarbageIsDraggableAndTheBinParksIt) {
    const auto garbage = engine.scene().find_all_with_tag("garbage");
    ASSERT_EQ(garbage.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        rt::GameObject& item = obj("garbage" + std::to_string(n));
        EXPECT_EQ(item.tag(), "garbage");
        EXPECT_NE(item.get<dg>(), nullptr) << item.name();
        EXPECT_NE(item.get<rt::BoxCollider>(), nullptr) << item.name();
    }
    rt::GameObject& bin = obj("dustbin2");
    ASSERT_NE(bin.get<rt::BoxCollider>(), nullptr);
    EXPECT_TRUE(bin.get<rt::BoxCollider>()->trigger);
    EXPECT_NE(bin.get<CollisionScript>(), nullptr);
    // The size, the handle and then the child are asserted in this order because each later line
    // would index or dereference what the one before it has checked.
    ASSERT_GE(room->items.size(), 2u);
    ASSERT_TRUE(room->items[1]);
    EXPECT_EQ(bin.parent(), room->items[1].get()) << "the bin leaves with items[1]";
    rt::GameObject* hint = room->items[1]->child(0);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->active_self());
}

// The colliders have to exist but be off: the room's tool steps switch them on later, and until
// then a tool dragged across the dirt must not touch it.
TEST_F(ToiletContent, EachDirtFamilyStartsUntouchableWithItsHintHidden) {
    struct Family {
        const char* tag;
        size_t count;
        // The hint's place among the children differs by family: a bubble spot has its foam at
        // child 0 and its hint at child 1, while puddles and cracks have the hint at child 0.
        int hint_child;
    };
    for (const Family f :
         {Family{"dirtbubbles", 4, 1}, Family{"floorwater", 2, 0}, Family{"crack", 3, 0}}) {
        const auto dirt = engine.scene().find_all_with_tag(f.tag);
        EXPECT_EQ(dirt.size(), f.count) << f.tag;
        for (rt::GameObject* d : dirt) {
            auto* box = d->get<rt::BoxCollider>();
            ASSERT_NE(box, nullptr) << d->name();
            EXPECT_FALSE(box->enabled()) << d->name() << ": its tool is not here yet";
            EXPECT_NE(d->get<rt::PhysicsBody>(), nullptr) << d->name();
            auto* s = d->get<rt::SpriteRenderer>();
            ASSERT_NE(s, nullptr);
            EXPECT_GT(s->color.a, 0) << d->name() << " starts dirty";
            rt::GameObject* hint = d->child(f.hint_child);
            ASSERT_NE(hint, nullptr) << d->name();
            EXPECT_FALSE(hint->active_self()) << d->name();
        }
    }
    for (rt::GameObject* spot : engine.scene().find_all_with_tag("dirtbubbles")) {
        rt::GameObject* foam = spot->child(0);
        ASSERT_NE(foam, nullptr);
        ASSERT_NE(foam->get<rt::SpriteRenderer>(), nullptr);
        // The shampoo's rule grows this child to full scale. A foam that started larger would show
        // on spots nobody has sprayed.
        EXPECT_EQ(foam->local_scale().x, 0) << "the foam grows from nothing";
        // The brush fades both together, so equal alphas leave no foam once the spot is clean.
        EXPECT_FLOAT_EQ(foam->get<rt::SpriteRenderer>()->color.a,
                        spot->get<rt::SpriteRenderer>()->color.a);
    }
}

// A tool gets its drag controller only when its step begins, through calls such as shampoodrag or
// brushDg. One placed in the level file would let the child pick the tool up too early.
TEST_F(ToiletContent, ToolsCarryTheirContactRulesAndNoControllerYet) {
    for (const char* tool : {"shampoo", "brush", "cloth"}) {
        EXPECT_NE(obj(tool).get<CollisionScript>(), nullptr) << tool;
        EXPECT_EQ(obj(tool).get<dg>(), nullptr) << tool;
    }
    rt::GameObject& wiper = obj("wiper");
    EXPECT_EQ(wiper.get<dg>(), nullptr);
    // The wiper is split in two: the contact rule sits on this child, while the drag controller is
    // later added to the parent. The parent link is what lets a contact on the child end the
    // parent's step.
    rt::GameObject& col = obj("wipercol");
    EXPECT_EQ(col.parent(), &wiper);
    EXPECT_NE(col.get<CollisionScript>(), nullptr);
    EXPECT_NE(obj("shampoopar").get<rt::ParticleSystem>(), nullptr);
}

TEST_F(ToiletContent, ButtonsWaitSwitchedOffAndCallTheRoom) {
    auto* pump = obj("pump").get<TapButton>();
    ASSERT_NE(pump, nullptr);
    // The button is present but disabled, and pumpmove brings it into use once the plunger has
    // arrived.
    EXPECT_FALSE(pump->enabled());
    EXPECT_EQ(pump->TouchUp, "pump") << "the count must come once per tap";
    EXPECT_EQ(pump->targetObject.get(), &room->object());
    EXPECT_EQ(sprite("pumpointer").color.a, 0);
    // Taps grow the clean water and shrink the dirty water, so the clean one has to start as the
    // smaller of the two.
    EXPECT_LT(obj("clearwater").local_scale().x, obj("water").local_scale().x);

    auto* box = obj("tissuebtn").get<TapButton>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(box->TouchUp, "tissuebar");
    ASSERT_TRUE(room->bar);
    // The bar is hidden until the tissue box is tapped and tissuebar opens it.
    EXPECT_FALSE(room->bar->active_self());
    ASSERT_TRUE(room->tissuepointer);
    EXPECT_FALSE(room->tissuepointer->active_self());
}

// Ties three things together for each button: its object name, the number it passes to
// selecttissue, and the picture found at that number.
TEST_F(ToiletContent, EveryTissueButtonHasAPictureThatFitsTheTissueBox) {
    const rt::Vec2 box = sprite("tissuebtn").size;
    ASSERT_TRUE(room->bar);
    ASSERT_EQ(room->bar->child_count(), 4);
    for (rt::GameObject* child : room->bar->children()) {
        auto* button = child->get<TapButton>();
        ASSERT_NE(button, nullptr) << child->name();
        const int n = button->ObjectNumber;
        EXPECT_EQ(child->name(), "tissue" + std::to_string(n));
        EXPECT_EQ(button->TouchUp, "selecttissue");
        ASSERT_GT(n, 0) << "number 0 would pass no argument";
        // The number indexes my_tissues directly, with no shift by one, so the valid range is 1 to
        // size - 1 and no button uses entry 0.
        ASSERT_LT(n, static_cast<int>(room->my_tissues.size()));
        const auto aspect = svg_aspect(room->my_tissues[n]);
        // Asserted, not expected, because the next check dereferences the optional.
        ASSERT_TRUE(aspect) << room->my_tissues[n] << " is missing";
        // The chosen picture takes the box's size, so another shape would be stretched.
        EXPECT_NEAR(*aspect, box.x / box.y, 0.01) << room->my_tissues[n];
    }
    // A tap swaps the pump between these two pictures, so both need the shape of the one sprite
    // size or the plunger would look squashed during the tap.
    for (const std::string& pump_sprite : {room->pmp_sprite1, room->pmp_sprite2}) {
        const auto aspect = svg_aspect(pump_sprite);
        ASSERT_TRUE(aspect) << pump_sprite << " is missing";
        const rt::Vec2 size = sprite("pump").size;
        EXPECT_NEAR(*aspect, size.x / size.y, 0.01) << pump_sprite;
    }
}

}  // namespace
}  // namespace game::testing
