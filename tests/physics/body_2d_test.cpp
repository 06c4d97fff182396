/*
 * Steps small scenes at the fixed physics rate and checks how a Body2D moves and which contact
 * calls it causes. Each test has its own engine, so nothing carries over. The moving side comes
 * from make_body; Recorder components log their calls as text, such as "start2d:catcher" for the
 * call and the other object, and can react to them. A start2d call needs a body on one of the two
 * sides, while plain boxes get only the ordinary contact calls.
 */
#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "tests/physics/recorder.h"

namespace rt {
namespace {

using testing::Recorder;
using Calls = std::vector<std::string>;

constexpr float kStep = static_cast<float>(Engine::kPhysicsStep);

GameObject* make_body(Engine& engine, Vec3 at, float gravity_scale) {
    GameObject* o = engine.scene().create("body");
    o->set_local_position(at);
    o->add<BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
    o->add<Body2D>()->gravity_scale = gravity_scale;
    return o;
}

TEST(Body2D, FallsUnderScaledGravityStepByStep) {
    Engine engine;
    GameObject* o = make_body(engine, {1, 5, 0}, 2);
    auto* body = o->get<Body2D>();
    body->velocity = {1, 0};
    const int steps = 25;
    for (int i = 0; i < steps; ++i) engine.step(Engine::kPhysicsStep);
    // Velocity first, then position, each step: y falls by g * dt^2 * (1 + 2 + ... + n).
    const float g = Physics::kGravity * 2;
    // The speed grows by the same amount in each step, so after 25 steps it is 25 times g * dt.
    EXPECT_NEAR(body->velocity.y, g * kStep * steps, 1e-4f);
    // For 25 steps the sum is 25 * 26 / 2 = 325, where the smooth formula would give 312.5; the
    // tolerance is tight enough to tell them apart.
    EXPECT_NEAR(o->position().y, 5 + g * kStep * kStep * steps * (steps + 1) / 2, 1e-4f);
    EXPECT_NEAR(o->position().x, 1 + kStep * steps, 1e-4f);
}

TEST(Body2D, StandsStillWhenNotSimulatedOrInactive) {
    Engine engine;
    GameObject* held = make_body(engine, {0, 0, 0}, 1);
    // Two separate ways to stop a body: this one leaves the component enabled, the other disables
    // it.
    held->get<Body2D>()->simulated = false;
    GameObject* off = make_body(engine, {5, 0, 0}, 1);
    off->get<Body2D>()->set_enabled(false);
    for (int i = 0; i < 10; ++i) engine.step(Engine::kPhysicsStep);
    EXPECT_EQ(held->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(off->position(), (Vec3{5, 0, 0}));
}

TEST(Body2D, ReportsTheStartOfTouchingOnceToBothSides) {
    Engine engine;
    GameObject* body = make_body(engine, {0, 1, 0}, 1);
    auto* falling = body->add<Recorder>();
    GameObject* catcher = engine.scene().create("catcher");
    catcher->add<BoxCollider>()->size = {4, 0.5f, 0.2f};
    auto* caught = catcher->add<Recorder>();
    // Limits the loop, so a body that never falls fails the test instead of hanging it.
    int frames = 0;
    while (body->position().y > -1 && frames++ < 200) engine.step(Engine::kPhysicsStep);
    // It fell through the catcher: one start while touching, besides the contact calls.
    EXPECT_EQ(falling->count("start2d:catcher"), 1);
    EXPECT_EQ(caught->count("start2d:body"), 1);
    EXPECT_EQ(caught->colliders.front(), body->get<BoxCollider>());
    EXPECT_GT(caught->count("stay:body"), 0);
}

TEST(Body2D, ACatcherThatDestroysTheBodyEndsItQuietly) {
    Engine engine;
    make_body(engine, {0, 1, 0}, 1);
    GameObject* catcher = engine.scene().create("catcher");
    catcher->add<BoxCollider>()->size = {4, 0.5f, 0.2f};
    auto* caught = catcher->add<Recorder>();
    caught->react = [](Recorder& r, const std::string& what, BoxCollider* other) {
        // Destroys the body from inside its own contact call, while the physics step is still at
        // work.
        if (what == "start2d") r.engine().scene().destroy(&other->object());
    };
    for (int i = 0; i < 60 && engine.scene().find("body"); ++i) engine.step(Engine::kPhysicsStep);
    EXPECT_EQ(engine.scene().find("body"), nullptr);
    // The whole list is compared, so any later call about the destroyed body would fail the test.
    EXPECT_EQ(caught->calls, (Calls{"enter:body", "start2d:body"}));
}

TEST(Body2D, NoStartBetweenPlainColliders) {
    Engine engine;
    GameObject* a = engine.scene().create("a");
    a->add<BoxCollider>();
    auto* ra = a->add<Recorder>();
    GameObject* b = engine.scene().create("b");
    b->add<BoxCollider>();
    // Both boxes sit at the origin and overlap at once, so one step is enough.
    engine.step(Engine::kPhysicsStep);
    EXPECT_EQ(ra->calls, (Calls{"enter:b"}));
}

}  // namespace
}  // namespace rt
