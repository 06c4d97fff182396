// The step gate of the cleaning tools: one fading step per movement, whatever the tool touches.
#include <cmath>
#include <ostream>

#include "interaction/collision_script.h"
#include "tests/interaction/bathroom_bits.h"

namespace game::testing {
namespace {

class CollisionGate : public BathroomBits {
protected:
    void SetUp() override {
        add_room();  // cleaned dirt is counted by the room
        duster = create("duster");
        duster->add<rt::BoxCollider>()->trigger = true;
        duster->add<CollisionScript>();
    }

    // One physics step per call, so each call brings one notification per touching pair.
    void contact_step() { engine.step(rt::Engine::kPhysicsStep); }
    // A small move, back and forth, so that the duster never leaves the dirt.
    void nudge() {
        const rt::Vec3 p = duster->local_position();
        duster->set_local_position({p.x + (nudges_++ % 2 == 0 ? 0.01f : -0.01f), p.y, p.z});
    }
    // Puts the duster on the dirt; the step that finds them touching brings enter, not stay.
    void touch(rt::Vec3 at) {
        duster->set_local_position(at);
        contact_step();
    }
    static int steps_taken(const rt::GameObject* d, float from) {
        return static_cast<int>(std::lround((from - alpha(d)) / CollisionScript::kFadeStep));
    }

    rt::GameObject* duster = nullptr;
    int nudges_ = 0;
};

// Before each stay notification the duster either moves a little ('m') or stays ('.').
struct GateCase {
    const char* name;
    const char* moves;
    int steps;
    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.moves; }
};

class CollisionGateMoves : public CollisionGate, public ::testing::WithParamInterface<GateCase> {};

TEST_P(CollisionGateMoves, FadesOncePerMovement) {
    rt::GameObject* d = dirt("walldust1", "walldust", {0, 0, 0});
    touch({0, 0, 0});
    EXPECT_FLOAT_EQ(alpha(d), 0.6f) << "the enter notification fades nothing";
    for (const char* c = GetParam().moves; *c; ++c) {
        if (*c == 'm') nudge();
        contact_step();
    }
    EXPECT_EQ(steps_taken(d, 0.6f), GetParam().steps);
    EXPECT_EQ(d->get<rt::SpriteRenderer>()->color.r, 1) << "a faded colour is white";
}

INSTANTIATE_TEST_SUITE_P(
    Bathroom, CollisionGateMoves,
    ::testing::Values(GateCase{"first_stay", ".", 1}, GateCase{"held_still", "..........", 1},
                      // One notification records where the tool is, the next finds it moved.
                      GateCase{"moving", ".mmmmmmmmm", 6},
                      GateCase{"still_then_moving", ".....mmmm", 3},
                      GateCase{"moving_every_other", ".m.m.m.m", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionGate, OneGateOpeningFadesOnlyOneOfTwoDirtSpots) {
    rt::GameObject* a = dirt("walldust1", "walldust", {0, 0, 0});
    rt::GameObject* b = dirt("walldust2", "walldust", {0.3f, 0, 0});
    touch({0.15f, 0, 0});
    contact_step();
    EXPECT_EQ(steps_taken(a, 0.6f) + steps_taken(b, 0.6f), 1);
    for (int i = 1; i <= 6; ++i) {
        nudge();
        contact_step();
        EXPECT_EQ(steps_taken(a, 0.6f) + steps_taken(b, 0.6f), 1 + i) << "after move " << i;
    }
}

// Each round is one qualifying contact: a move, the notification that finds it, and one more
// that records the new place.
class CollisionGateCleans : public CollisionGate,
                            public ::testing::WithParamInterface<std::pair<float, int>> {
protected:
    void round() {
        nudge();
        contact_step();
        contact_step();
    }
};

TEST_P(CollisionGateCleans, DirtFadesBelowZeroAndIsCleanedByTheNextContact) {
    const auto [start, fading_steps] = GetParam();
    rt::GameObject* d = dirt("walldust1", "walldust", {0, 0, 0}, start);
    touch({0, 0, 0});
    for (int i = 1; i <= fading_steps; ++i) {
        const float before = alpha(d);
        round();
        ASSERT_LT(alpha(d), before) << "round " << i;
        ASSERT_NE(d->get<rt::BoxCollider>(), nullptr) << "cleaned early, at round " << i;
    }
    EXPECT_LT(alpha(d), 0);
    EXPECT_GT(alpha(d), -CollisionScript::kFadeStep - 1e-6f);
    EXPECT_EQ(room->counter, 0);

    const float last = alpha(d);
    round();
    EXPECT_FLOAT_EQ(alpha(d), last) << "the cleaning contact fades nothing";
    EXPECT_EQ(d->get<rt::BoxCollider>(), nullptr);
    EXPECT_EQ(d->get<rt::PhysicsBody>(), nullptr);
    EXPECT_EQ(d->child(0)->local_scale().x, 0);
    EXPECT_EQ(d->child(0)->local_scale().y, 0);
    EXPECT_EQ(room->counter, 1) << "the room is told once";
    EXPECT_TRUE(d->active_self()) << "cleaned dirt stays, invisible";

    for (int i = 0; i < 3; ++i) round();
    EXPECT_EQ(room->counter, 1);
}

INSTANTIATE_TEST_SUITE_P(Bathroom, CollisionGateCleans,
                         ::testing::Values(std::pair{1.0f, 101}, std::pair{0.0f, 1}));

TEST_F(CollisionGate, OnlyTheDustersOwnDirtFades) {
    rt::GameObject* puddle = dirt("waterfloor1", "waterfloor", {0, 0, 0});
    rt::GameObject* dust = dirt("walldust1", "walldust", {0.3f, 0, 0});
    touch({0.15f, 0, 0});
    for (int i = 0; i < 6; ++i) {
        nudge();
        contact_step();
    }
    EXPECT_FLOAT_EQ(alpha(puddle), 0.6f);
    EXPECT_GT(steps_taken(dust, 0.6f), 0);
}

}  // namespace
}  // namespace game::testing
