// The kitchen family's contact script: enter rules chosen by name and tag, the receptacle that
// takes a held item in, the take-over of a tool at its target, the lid, and the stay rules that
// fade dirt one gated step at a time until they complete it. Rules registered here use names no
// room uses.
#include <cmath>
#include <string>
#include <vector>

#include "interaction/kitchen_actions.h"
#include "interaction/kitchen_contact_rules.h"
#include "runtime/scene/math.h"
#include "tests/interaction/kitchen_bits.h"

namespace game::testing {
namespace {

std::vector<std::string>& completed() {
    static std::vector<std::string> log;
    return log;
}

[[maybe_unused]] const bool rules = [] {
    add_kitchen_enter_rule<FixtureRoom>(
        {.me = "t_bin",
         .their_tag = "t_garbage",
         .act = [](Room&, KitchenCollision& bin, rt::GameObject& item) {
             park_in(bin, item);
             tilt_lid(bin);
         }});
    add_kitchen_enter_rule<FixtureRoom>(
        {.me = "t_screw",
         .their_name = "t_dirty1",
         .act = [](Room&, KitchenCollision& tool, rt::GameObject& target) {
             take_over(tool, target, TargetCollider::disabled, {3.2f, -5});
         }});
    add_kitchen_enter_rule<FixtureRoom>(
        {.me = "t_oventool",
         .their_name = "t_col1",
         .act = [](Room&, KitchenCollision& tool, rt::GameObject& target) {
             take_over(tool, target, TargetCollider::removed, {6.68f, -0.11f});
             hide_marker(target, 0);
         }});
    const auto done = [](Room&, KitchenCollision&, rt::GameObject& dirt) {
        completed().push_back(dirt.name());
        hide_marker(dirt, 0);
        retire_dirt(dirt);
    };
    add_kitchen_stay_rule<FixtureRoom>({"t_cloth", "t_floor", 0, 0.01f, false, done});
    add_kitchen_stay_rule<FixtureRoom>({"t_cafetool", "t_table", 0, 0.02f, false, done});
    add_kitchen_stay_rule<FixtureRoom>({"t_foam", "t_sink", 0.5f, 0.01f, true, done});
    return true;
}();

TEST(KitchenEnterRule, ChosenByThisObjectsNameAndTheOthersTagOrName) {
    const KitchenEnterRule by_tag{.me = "dustbin", .their_tag = "garbage"};
    const KitchenEnterRule by_name{.me = "tool1", .their_name = "col1"};
    struct Case {
        const KitchenEnterRule& rule;
        const char *me, *name, *tag;
        bool matches;
    } const cases[] = {
        {by_tag, "dustbin", "cup", "garbage", true}, {by_tag, "bucket", "cup", "garbage", false},
        {by_tag, "dustbin", "garbage", "", false},   {by_name, "tool1", "col1", "x", true},
        {by_name, "tool1", "col2", "", false},       {by_name, "tool2", "col1", "", false},
    };
    rt::Engine engine;
    for (const Case& c : cases) {
        rt::GameObject* self = engine.scene().create(c.me);
        rt::GameObject* other = engine.scene().create(c.name);
        other->set_tag(c.tag);
        EXPECT_EQ(c.rule.matches(*self, *other), c.matches) << c.me << " / " << c.name;
    }
}

class KitchenContact : public KitchenBits {
protected:
    void SetUp() override { completed().clear(); }

    rt::GameObject* carrier(const std::string& name, rt::Vec3 at) {
        rt::GameObject* o = create(name);
        o->set_local_position(at);
        o->add<rt::BoxCollider>()->trigger = true;
        o->add<KitchenCollision>();
        return o;
    }
    void contact_step() { engine.step(rt::Engine::kPhysicsStep); }
};

TEST_F(KitchenContact, ReceptacleTakesAHeldItemInAndDropsItDown) {
    rt::GameObject* bin = carrier("t_bin", {4, 0, 0});
    create("rim", bin);
    create("lid", bin);
    rt::GameObject* item = draggable("peel", {-3, 0, 0}, 4);
    item->set_tag("t_garbage");
    draggable("newest", {-5, 3, 0}, 8);
    frame();
    press(item->position());
    hold({4, 0, 0});
    hold({4, 0, 0});  // contacts are found at the next physics step
    EXPECT_EQ(item->parent(), bin);
    EXPECT_EQ(item->local_position().x, 0);
    EXPECT_NEAR(item->local_position().y, 1, 0.05) << "from (0, 1), the fall has just begun";
    EXPECT_EQ(order(item), 8) << "the rest order of the newest controller";
    EXPECT_FALSE(draggable_now(item));
    hold({0, 3, 0});
    release({0, 3, 0});
    EXPECT_EQ(item->parent(), bin) << "no release for a taken item";
    frames(1.2);
    EXPECT_NEAR(item->position().y, -2.5f, 1e-3);
    EXPECT_NEAR(item->position().x, 4, 1e-3);
    EXPECT_NEAR(item->local_euler().z, rt::normalize_degrees(-560), 1e-2);
}

// Needs the tween engine to let a delayed tween take over only when it begins: until then the
// lid's return request stops the tilt at once and the lid never opens.
TEST_F(KitchenContact, BinLidFlipsOpenAndFallsShut) {
    rt::GameObject* bin = carrier("t_bin", {4, 0, 0});
    create("rim", bin);
    rt::GameObject* lid = create("lid", bin);
    rt::GameObject* item = draggable("peel", {4, 0, 0});
    item->set_tag("t_garbage");
    contact_step();
    frames(0.45);
    EXPECT_LT(lid->local_euler().z, 320) << "tilted towards −50°";
    EXPECT_GT(lid->local_euler().z, 300);
    frames(0.7);
    EXPECT_NEAR(rt::normalize_degrees(lid->local_euler().z + 180) - 180, 0, 0.5);
}

struct TakeOverCase {
    const char* tool;
    const char* target;
    TargetCollider how;
    rt::Vec3 parked;
};

class KitchenTakeOver : public KitchenContact,
                        public ::testing::WithParamInterface<TakeOverCase> {};

TEST_P(KitchenTakeOver, ToolLeavesTheHandAndIsParkedOnItsTarget) {
    const TakeOverCase& c = GetParam();
    rt::GameObject* target = sprite_box(c.target, {3, 0, 0});
    create("mark", target);
    rt::GameObject* tool = draggable(c.tool, {-3, 0, 0});
    tool->get<rt::BoxCollider>()->trigger = true;
    tool->add<KitchenCollision>();
    frame();
    press(tool->position());
    hold({3, 0, 0});
    hold({3, 0, 0});  // contacts are found at the next physics step
    EXPECT_FALSE(draggable_now(tool));
    EXPECT_EQ(tool->local_position(), c.parked);
    auto* box = target->get<rt::BoxCollider>();
    if (c.how == TargetCollider::removed)
        EXPECT_EQ(box, nullptr);
    else
        EXPECT_TRUE(box && !box->enabled());
    release({0, 0, 0});
    EXPECT_EQ(tool->local_position(), c.parked) << "not returned to rest";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, KitchenTakeOver,
    ::testing::Values(TakeOverCase{"t_screw", "t_dirty1", TargetCollider::disabled, {3.2f, -5, 0}},
                      TakeOverCase{
                          "t_oventool", "t_col1", TargetCollider::removed, {6.68f, -0.11f, 0}}));

// The stay rules, notification by notification: the tool moves a little before each one, so
// the gate lets a step through on every second notification.
struct StayCase {
    const char* tool;
    const char* tag;
    int fading_steps;  // before the completion, from a starting alpha of 1
    bool child_fades;
    float alpha_left;  // the dirt's alpha when it completes
};

class KitchenStay : public KitchenContact, public ::testing::WithParamInterface<StayCase> {};

TEST_P(KitchenStay, FadesStepByStepThenCompletesOnce) {
    const StayCase& c = GetParam();
    rt::GameObject* tool = carrier(c.tool, {0, 0, 0});
    rt::GameObject* d = dirt("spot", c.tag, {0, 0, 0});
    auto* script = tool->get<KitchenCollision>();
    rt::BoxCollider& box = *d->get<rt::BoxCollider>();
    int gated = 0;
    while (completed().empty() && gated < 500) {
        tool->set_local_position({gated % 2 == 0 ? 0.01f : 0, 0, 0});
        script->on_contact_stay(box);
        script->on_contact_stay(box);  // finds it where it was: nothing
        ++gated;
    }
    EXPECT_EQ(gated, c.fading_steps + 1) << "completes on the step after the last fade";
    EXPECT_NEAR(alpha(d), c.alpha_left, 1e-4);
    EXPECT_EQ(d->get<rt::SpriteRenderer>()->color.r, 1) << "a faded colour is white";
    const float child = alpha(d->child(0));
    EXPECT_NEAR(child, c.child_fades ? c.alpha_left : 1, 1e-4);
    EXPECT_EQ(d->child(0)->local_scale(), (rt::Vec3{0, 0, 0}));
    EXPECT_EQ(d->get<rt::BoxCollider>(), nullptr);
    EXPECT_EQ(completed().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rules, KitchenStay,
                         ::testing::Values(StayCase{"t_cloth", "t_floor", 101, false, -0.01f},
                                           StayCase{"t_cafetool", "t_table", 51, false, -0.02f},
                                           StayCase{"t_foam", "t_sink", 51, true, 0.49f}));

TEST_F(KitchenContact, RestingToolFadesAtMostOneStepAndSpotsFadeOneAfterAnother) {
    rt::GameObject* tool = carrier("t_cloth", {0, 0, 0});
    rt::GameObject* a = dirt("a", "t_floor", {0.2f, 0, 0});
    rt::GameObject* b = dirt("b", "t_floor", {-0.2f, 0, 0});
    for (int i = 0; i < 20; ++i) contact_step();
    const float fa = 1 - alpha(a), fb = 1 - alpha(b);
    EXPECT_NEAR(fa + fb, 0.01f, 1e-5) << "one step in all, on one of the two";
    for (int i = 0; i < 20; ++i) {
        tool->set_local_position({i % 2 == 0 ? 0.01f : 0, 0, 0});
        contact_step();
    }
    // Both spots are touched in every step: the first notification after a move takes the step,
    // the second finds the tool where the first left it.
    EXPECT_NEAR(2 - alpha(a) - alpha(b), 0.21f, 1e-4) << "one more step per move";
}

TEST_F(KitchenContact, OtherToolsAndOtherDirtAreLeftAlone) {
    rt::GameObject* tool = carrier("t_cloth", {0, 0, 0});
    rt::GameObject* d = dirt("spot", "t_table", {0, 0, 0});
    carrier("t_mop", {0, 0, 0});
    for (int i = 0; i < 20; ++i) {
        tool->set_local_position({i % 2 == 0 ? 0.01f : 0, 0, 0});
        contact_step();
    }
    EXPECT_FLOAT_EQ(alpha(d), 1);
}

}  // namespace
}  // namespace game::testing
