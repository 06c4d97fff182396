#pragma once
// A small bathroom built in code for the drag and contact tests: a camera that maps 72 pixels to
// a world unit (so whole pixels land on exact world points), the room manager with what its rows
// and snap touch, and helpers for pointer frames and dirt.
#include <gtest/gtest.h>

#include <string>

#include "interaction/dg.h"
#include "interaction/tap_button.h"
#include "rooms/bathroom/bathroom.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"
#include "shell/game_manager.h"

namespace game::testing {

class BathroomBits : public ::testing::Test {
protected:
    BathroomBits() {
        GameManager::reset_for_tests();
        rt::GameObject* cam = scene().create("camera");
        cam->set_local_position({0, 0, -10});
        camera = cam->add<rt::Camera>();
        level = scene().create("room");
    }
    ~BathroomBits() override { GameManager::reset_for_tests(); }

    rt::Scene& scene() { return engine.scene(); }
    // Everything the tests make hangs under the level root, as in a level file, so that the
    // mechanisms find the room it belongs to.
    rt::GameObject* create(const std::string& name, rt::GameObject* parent = nullptr) {
        return scene().create(name, parent ? parent : level);
    }

    // The room manager, its garbage group with the hint, the tub's arrow, the tap and its arrow.
    Bathroom* add_room() {
        room = level->add<Bathroom>();
        rt::GameObject* bin_group = create("binstep");
        create("garbagehint", bin_group)->set_active(false);
        room->items = {rt::ObjectHandle(bin_group)};
        rt::GameObject* arrow = create("tubarrow");
        arrow->set_active(false);
        room->tubarrow = rt::ObjectHandle(arrow);
        rt::GameObject* tap = sprite_box("tap", {6, 3, 0});
        auto* button = tap->add<TapButton>();
        button->set_enabled(false);
        room->tap = rt::Handle<TapButton>(button);
        rt::GameObject* tap_arrow = create("taparrow");
        tap_arrow->set_active(false);
        room->taparrow = rt::ObjectHandle(tap_arrow);
        return room;
    }

    // An object with a sprite (order 5) and a solid box of one unit.
    rt::GameObject* sprite_box(const std::string& name, rt::Vec3 at) {
        rt::GameObject* o = create(name);
        o->set_local_position(at);
        o->add<rt::SpriteRenderer>()->order = 5;
        o->add<rt::BoxCollider>();
        return o;
    }

    // Something the child can drag: a sprite, a box and the drag controller.
    rt::GameObject* draggable(const std::string& name, rt::Vec3 at) {
        rt::GameObject* o = sprite_box(name, at);
        o->add<dg>();
        return o;
    }

    // A dirt spot: sprite of the given alpha, an enabled trigger, a physics body, a hidden hint.
    rt::GameObject* dirt(const std::string& name, const std::string& tag, rt::Vec3 at,
                         float alpha = 0.6f) {
        rt::GameObject* o = create(name);
        o->set_tag(tag);
        o->set_local_position(at);
        o->add<rt::SpriteRenderer>()->color = {0.5f, 0.4f, 0.3f, alpha};
        o->add<rt::BoxCollider>()->trigger = true;
        o->add<rt::PhysicsBody>();
        create(name + "hint", o)->set_active(false);
        return o;
    }

    // The tub's place: transparent until the tub is in, with the inside to show then.
    rt::GameObject* add_tub_place(rt::Vec3 at) {
        rt::GameObject* place = create("tubhint");
        place->set_local_position(at);
        place->add<rt::SpriteRenderer>()->color = {1, 1, 1, 0};
        create("inside", place)->set_active(false);
        return place;
    }

    void frame() { engine.step(1.0 / 60); }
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
    static bool hint_shown(const rt::GameObject* o, int child = 0) {
        return o->child(child)->active_self();
    }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    Bathroom* room = nullptr;
    rt::GameObject* level = nullptr;  // the level root: the room manager sits on it
};

}  // namespace game::testing
