#pragma once
// A small kitchen-family scene built in code for the item drag and contact tests: a camera that
// maps 72 pixels to a world unit, helpers for draggable things, dirt and pointer frames. Its room
// manager is a test room (FixtureRoom): the tests register their own rows and rules for it.
#include <gtest/gtest.h>

#include <string>

#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_drag.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"
#include "shell/game_manager.h"
#include "tests/interaction/fixture_room.h"

namespace game::testing {

class KitchenBits : public ::testing::Test {
protected:
    KitchenBits() {
        GameManager::reset_for_tests();
        rt::GameObject* cam = scene().create("camera");
        cam->set_local_position({0, 0, -10});
        camera = cam->add<rt::Camera>();
        level = scene().create("room");
        level->add<FixtureRoom>();
    }
    ~KitchenBits() override { GameManager::reset_for_tests(); }

    rt::Scene& scene() { return engine.scene(); }
    // Everything the tests make hangs under the level root, as in a level file, so that the
    // mechanisms find the room it belongs to.
    rt::GameObject* create(const std::string& name, rt::GameObject* parent = nullptr) {
        return scene().create(name, parent ? parent : level);
    }

    // An object with a sprite of the given order and a solid box of one unit.
    rt::GameObject* sprite_box(const std::string& name, rt::Vec3 at, int order = 5) {
        rt::GameObject* o = create(name);
        o->set_local_position(at);
        o->add<rt::SpriteRenderer>()->order = order;
        o->add<rt::BoxCollider>();
        return o;
    }
    // Something the child can drag: a sprite, a box and the item drag controller.
    rt::GameObject* draggable(const std::string& name, rt::Vec3 at, int order = 5) {
        rt::GameObject* o = sprite_box(name, at, order);
        o->add<KitchenDrag>();
        return o;
    }
    // A sprite alone: a pointer (switched off) or an outline (transparent).
    rt::GameObject* pointer(const std::string& name, const std::string& tag = "") {
        rt::GameObject* o = create(name);
        o->set_tag(tag);
        o->set_local_position({0, 4, 0});
        o->add<rt::SpriteRenderer>()->set_enabled(false);
        return o;
    }
    rt::GameObject* outline(const std::string& name, rt::Vec3 at) {
        rt::GameObject* o = create(name);
        o->set_local_position(at);
        o->add<rt::SpriteRenderer>()->color = {1, 1, 1, 0};
        return o;
    }
    // Dirt: a sprite of the given alpha, an enabled trigger, a rigid body, a marker child 0 and a
    // child 1 with a sprite of its own.
    rt::GameObject* dirt(const std::string& name, const std::string& tag, rt::Vec3 at,
                         float alpha = 1) {
        rt::GameObject* o = create(name);
        o->set_tag(tag);
        o->set_local_position(at);
        o->add<rt::SpriteRenderer>()->color = {0.5f, 0.4f, 0.3f, alpha};
        o->add<rt::BoxCollider>()->trigger = true;
        o->add<rt::PhysicsBody>();
        create(name + "mark", o)->add<rt::SpriteRenderer>()->color = {1, 1, 1, alpha};
        create(name + "glint", o);
        return o;
    }

    void frame() { engine.step(1.0 / 60); }
    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
    }
    rt::Vec2 screen(rt::Vec3 world) const { return camera->world_to_screen(world, {1280, 720}); }
    void press(rt::Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_pressed(screen(at));
        frame();
    }
    void hold(rt::Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_moved(screen(at));
        frame();
    }
    void release(rt::Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_released(screen(at));
        frame();
    }

    static float alpha(const rt::GameObject* o) { return o->get<rt::SpriteRenderer>()->color.a; }
    static int order(const rt::GameObject* o) { return o->get<rt::SpriteRenderer>()->order; }
    static bool sprite_on(const rt::GameObject* o) {
        return o->get<rt::SpriteRenderer>()->enabled();
    }
    static bool draggable_now(const rt::GameObject* o) {
        return o->get<KitchenDrag>() && o->get<rt::BoxCollider>();  // both skip pending removals
    }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    rt::GameObject* level = nullptr;
};

}  // namespace game::testing
