/*
 * Drives the engine's pointer picking with simulated input and reads what each object's recorder
 * heard. A press chooses one object by depth and then drawing order; drags and the release go to
 * that object until it is let go or lost. Each simulated event starts an input frame, feeds the
 * event and then steps the engine, in that order. Points are given in world units and turned into
 * pixels through the fixture's camera, so the window size set on the input must match the one used
 * for that conversion.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"
#include "tests/physics/recorder.h"

namespace rt {
namespace {

using testing::Recorder;
using Calls = std::vector<std::string>;

// The pointer calls a recorder got; overlapping colliders also hear of their contacts.
Calls pointer_calls(const Recorder* r) {
    Calls out;
    // Contact calls name the other object after a colon, as in enter:tool, while pointer calls are
    // bare words such as down, so the colon tells them apart.
    for (const std::string& c : r->calls)
        if (c.find(':') == std::string::npos) out.push_back(c);
    return out;
}

class Picking : public ::testing::Test {
protected:
    Picking() {
        GameObject* o = engine.scene().create("camera");
        o->set_local_position({0, 0, -10});
        camera = o->add<Camera>();
        engine.input().set_screen_size({1280, 720});
    }

    // The recorder shares its object with the collider that gets picked. Without an order no
    // sprite is added, which is a case of its own, not the same as passing 0.
    Recorder* make(const std::string& name, Vec3 at, std::optional<int> order = std::nullopt) {
        GameObject* o = engine.scene().create(name);
        o->set_local_position(at);
        o->add<BoxCollider>();
        if (order) o->add<SpriteRenderer>()->order = *order;
        return o->add<Recorder>();
    }

    // The size repeats the one set in the constructor. A test that changes the window has to
    // convert its points itself.
    Vec2 screen(Vec3 world) const { return camera->world_to_screen(world, {1280, 720}); }
    void frame() { engine.step(frame_seconds); }
    void press(Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_pressed(screen(at));
        frame();
    }
    // Moves the pointer without pressing again, so it is a drag only if an earlier press is still
    // held.
    void hold(Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_moved(screen(at));
        frame();
    }
    void release(Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_released(screen(at));
        frame();
    }

    Engine engine;
    Camera* camera;
    // Not a constant, so that a test can make a frame exactly one physics step long.
    double frame_seconds = 1.0 / 60;
};

TEST_F(Picking, ThePressGoesToTheNearestColliderBeforeDrawingOrder) {
    Recorder* far = make("far", {0, 0, 0}, 100);
    // The camera looks along +z from -10, so z -1 is nearer than z 0. The nearer one has the lower
    // drawing order on purpose: depth has to decide first.
    Recorder* near = make("near", {0.3f, 0, -1}, 1);
    press({0.1f, 0, 0});
    EXPECT_EQ(pointer_calls(near), (Calls{"down"}));
    EXPECT_EQ(pointer_calls(far), Calls{});
}

TEST_F(Picking, AtEqualDepthTheHigherDrawingOrderWins) {
    Recorder* plain = make("plain", {0, 0, 0});  // no sprite: order 0
    Recorder* above = make("above", {0.3f, 0, 0}, 3);
    Recorder* below = make("below", {-0.3f, 0, 0}, -2);  // made last, but drawn under
    press({0, 0, 0});
    EXPECT_EQ(pointer_calls(above), (Calls{"down"}));
    EXPECT_EQ(pointer_calls(plain), Calls{});
    EXPECT_EQ(pointer_calls(below), Calls{});
    // The button must come up before the second press below can count as a new one.
    release({0, 0, 0});

    // With the top one out of the way, the object without a sprite counts as order 0 and beats -2.
    engine.scene().find("above")->get<BoxCollider>()->set_enabled(false);
    press({0, 0, 0});
    EXPECT_EQ(pointer_calls(plain), (Calls{"down"}));
}

TEST_F(Picking, TriggersArePickedAndNothingUnderThePointerPicksNothing) {
    Recorder* trigger = make("trigger", {0, 0, 0});
    trigger->object().get<BoxCollider>()->trigger = true;
    press({0, 0, 0});
    release({0, 0, 0});
    EXPECT_EQ(pointer_calls(trigger), (Calls{"down", "up"}));
    // This press lands on empty space. Moving onto the trigger afterwards and letting go there
    // must not reach it, because only a press picks a target.
    press({3, 3, 0});
    hold({0, 0, 0});
    release({0, 0, 0});
    EXPECT_EQ(pointer_calls(trigger), (Calls{"down", "up"}));
}

// Around the play area the window shows only backdrop: a press there finds nothing, even on a
// collider that waits there, while the same window's play area still picks to its very edge.
TEST_F(Picking, APressBesideThePlayAreaPicksNothing) {
    struct Case {
        const char* window_name;
        Vec2 window;
        Vec3 beside, inside;  // collider centres beside the play area and at its edge
    };
    // In the 2400 x 1000 window a unit is 100 pixels and the play area ends at x 2088.9: world 11
    // is pixel 2300, beside it, and 8.6 is 2060, inside. In the 1024 x 768 window a unit is 57.6
    // pixels and the area ends at y 672: -6.2 is about 741 and -4.7 about 655.
    const Case cases[] = {
        {"2.4:1", {2400, 1000}, {11, 0, 0}, {8.6f, 0, 0}},
        {"4:3", {1024, 768}, {0, -6.2f, 0}, {0, -4.7f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window_name);
        engine.input().set_screen_size(c.window);
        Recorder* beside = make("beside", c.beside);
        Recorder* inside = make("inside", c.inside);
        const Vec2 at_beside = camera->world_to_screen(c.beside, c.window);
        const Vec2 at_inside = camera->world_to_screen(c.inside, c.window);
        // Without this check the null result below could come from a point off the window, which
        // would prove nothing about the backdrop.
        ASSERT_TRUE(at_beside.x >= 0 && at_beside.x < c.window.x && at_beside.y >= 0 &&
                    at_beside.y < c.window.y)
            << "the point beside the play area is inside the window";
        EXPECT_EQ(engine.picking().pick(at_beside), nullptr);
        EXPECT_EQ(engine.picking().pick(at_inside), inside->object().get<BoxCollider>());
        // The pair is destroyed and a frame run before the next case makes its own, so leftovers
        // cannot be picked there.
        engine.scene().destroy(&beside->object());
        engine.scene().destroy(&inside->object());
        frame();
    }
}

TEST_F(Picking, DragEveryHeldFrameAfterThePressAndReleaseToThePressedObject) {
    Recorder* tool = make("tool", {0, 0, 0});
    Recorder* other = make("other", {4, 0, 0});
    press({0, 0, 0});
    hold({1, 0, 0});
    hold({2, 0, 0});
    frame();             // held without moving: still a drag frame
    release({4, 0, 0});  // let go over another collider
    // Two moves and one still frame make three drags. The release frame adds up without another
    // drag, and up goes to the object pressed, not to the one under the pointer.
    EXPECT_EQ(pointer_calls(tool), (Calls{"down", "drag", "drag", "drag", "up"}));
    EXPECT_EQ(pointer_calls(other), Calls{});
    frame();
    // After the release a further frame adds nothing.
    EXPECT_EQ(pointer_calls(tool).size(), 5u);
}

// Picking runs before the physics steps: where a drag puts a tool is where that frame's step
// finds it, so it touches the dirt on the frame it is dragged there, and leaves it the same way.
TEST_F(Picking, WhatADragMovesTouchesInThatFramesStep) {
    frame_seconds = Engine::kPhysicsStep;  // one step a frame
    Recorder* tool = make("tool", {-4, 0, 0});
    Recorder* dirt = make("dirt", {3, 0, 0});
    // On a drag the tool moves itself to the pointer, so its position changes during picking,
    // before that frame's physics step.
    tool->react = [this](Recorder& r, const std::string& what, BoxCollider*) {
        if (what == "drag")
            r.object().set_position(
                camera->screen_to_world(engine.input().pointer_position(), {1280, 720}));
    };
    press({-4, 0, 0});
    hold({-1, 0, 0});
    EXPECT_EQ(dirt->calls, Calls{});
    hold({3, 0, 0});
    // The enter arrives in the same frame as the drag to x 3. If physics ran first, it would come
    // one frame late.
    EXPECT_EQ(dirt->calls, (Calls{"enter:tool"}));
    hold({3.2f, 0, 0});
    EXPECT_EQ(dirt->calls, (Calls{"enter:tool", "stay:tool"}));
    hold({-1, 0, 0});
    EXPECT_EQ(dirt->calls, (Calls{"enter:tool", "stay:tool", "exit:tool"}));
    // Four holds, four drags; the tool's own contact calls are filtered out.
    EXPECT_EQ(pointer_calls(tool), (Calls{"down", "drag", "drag", "drag", "drag"}));
}

TEST_F(Picking, ATapWithinOneFrameIsAPressAndARelease) {
    Recorder* button = make("button", {0, 0, 0});
    engine.input().begin_frame();
    // Press and release arrive before a single step, so both have to be remembered: looking only
    // at the final button state would miss the tap.
    engine.input().pointer_pressed(screen({0, 0, 0}));
    engine.input().pointer_released(screen({0, 0, 0}));
    frame();
    EXPECT_EQ(pointer_calls(button), (Calls{"down", "up"}));
}

// One way for the pressed script to be lost while the button is held. The action is a plain
// function pointer, so its lambdas cannot capture and get what they need as arguments.
struct DuringPress {
    const char* name;
    void (*act)(Engine&, Recorder& pressed);
};

class PickingLosesTheScript : public Picking, public ::testing::WithParamInterface<DuringPress> {};

TEST_P(PickingLosesTheScript, NoFurtherDragOrRelease) {
    Recorder* held = make("held", {0, 0, 0});
    auto* partner = held->object().add<Recorder>();  // stays, when only `held` is taken away
    // Shares ownership of the recorder, so its list of calls can still be read after it is removed
    // or its object destroyed.
    const auto keep = held->shared_from_this();
    press({0, 0, 0});
    hold({0.2f, 0, 0});
    // The loss happens between two held frames, so exactly one drag comes before it.
    GetParam().act(engine, *held);
    hold({0.4f, 0, 0});
    release({0.4f, 0, 0});
    // Even a script that is switched on again before the next hold gets nothing more: losing the
    // press is final.
    EXPECT_EQ(pointer_calls(held), (Calls{"down", "drag"}));
    if (std::string(GetParam().name) == "removed") {
        // Removing one script ends the press for that script alone. Its partner on the same object
        // hears the first hold, the second hold and the release.
        EXPECT_EQ(pointer_calls(partner), (Calls{"down", "drag", "drag", "up"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Input, PickingLosesTheScript,
    ::testing::Values(DuringPress{"removed", [](Engine&, Recorder& r) { r.object().remove(&r); }},
                      DuringPress{"disabled_and_back",
                                  [](Engine& e, Recorder& r) {
                                      r.set_enabled(false);
                                      // The step in between matters: the script has to be off
                                      // during a held frame, not just switched off and on between
                                      // two frames.
                                      e.step(1.0 / 60);  // a held frame while it is off
                                      r.set_enabled(true);
                                  }},
                      DuringPress{"deactivated",
                                  [](Engine& e, Recorder& r) {
                                      r.object().set_active(false);
                                      e.step(1.0 / 60);
                                      r.object().set_active(true);
                                  }},
                      DuringPress{"destroyed",
                                  [](Engine& e, Recorder& r) { e.scene().destroy(&r.object()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Picking, ADownHandlerThatRemovesItselfGetsNoDragOrRelease) {
    Recorder* held = make("held", {0, 0, 0});
    // The recorder removes itself from inside its own call, so this reference also keeps it alive
    // while that call is still running.
    const auto keep = held->shared_from_this();
    held->react = [](Recorder& r, const std::string& what, BoxCollider*) {
        if (what == "down") r.object().remove(&r);
    };
    press({0, 0, 0});
    hold({1, 0, 0});
    release({1, 0, 0});
    EXPECT_EQ(pointer_calls(held), (Calls{"down"}));
}

TEST_F(Picking, ASceneLoadForgetsThePress) {
    Recorder* held = make("held", {0, 0, 0});
    // Both have to survive, or the absent release could be explained by a missing target or camera
    // rather than by the forgotten press.
    held->object().keep_across_loads();  // it and the camera outlive the load
    camera->object().keep_across_loads();
    press({0, 0, 0});
    engine.load_scene_now(1);
    release({0, 0, 0});
    EXPECT_EQ(pointer_calls(held), (Calls{"down"}));
}

TEST_F(Picking, WithoutACameraNothingIsPicked) {
    Recorder* button = make("button", {0, 0, 0});
    camera->set_enabled(false);
    press({0, 0, 0});
    EXPECT_EQ(pointer_calls(button), Calls{});
    // Pixel (640, 360) is the middle of the window, right over the button, so the null comes from
    // the camera being off.
    EXPECT_EQ(engine.picking().pick(Vec2{640, 360}), nullptr);
}

TEST_F(Picking, RayCastsMeasureToTheNearFaceAndSortNearestFirst) {
    Recorder* button = make("button", {0, 0, 0});
    Recorder* cover = make("cover", {0, 0, -2});
    make("elsewhere", {5, 0, 0});
    const Ray ray = camera->screen_ray(screen({0, 0, 0}), {1280, 720});
    BoxCollider& button_collider = *button->object().get<BoxCollider>();
    float d = 0;
    ASSERT_TRUE(raycast(ray, button_collider, 1e8f, &d));
    EXPECT_NEAR(d, 9.9f, 1e-3f);  // camera at -10, box 0.2 deep around z 0
    // The limit of 9.8 falls just short of the near face at 9.9, so this misses. The distance
    // pointer may be null when only the answer is wanted.
    EXPECT_FALSE(raycast(ray, button_collider, 9.8f, nullptr));

    const std::vector<Hit> hits = engine.physics().raycast_all(ray, 1e8f);
    // The third box, at x 5, is off the ray. The cover's near face is at -2.1, a distance of 7.9,
    // so it sorts before the button at 9.9.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, cover->object().get<BoxCollider>());
    EXPECT_EQ(hits[1].collider, &button_collider);
    // What stands in front of the button, as a tap button asks: the cover, not the button.
    const std::vector<Hit> in_front = engine.physics().raycast_all(ray, d - 0.01f);
    // The limit is the button's distance less 0.01, about 9.89: past the cover at 7.9 but short of
    // the button, which therefore does not count as covering itself.
    ASSERT_EQ(in_front.size(), 1u);
    EXPECT_EQ(in_front[0].collider, cover->object().get<BoxCollider>());

    cover->object().get<BoxCollider>()->set_enabled(false);
    // A disabled collider is skipped by ray casts, so nothing stands in front of the button any
    // more.
    EXPECT_TRUE(engine.physics().raycast_all(ray, d - 0.01f).empty());
}

}  // namespace
}  // namespace rt
