#pragma once
// A small pipe room built in code for the wrench contact, the pipe rows and the pieces' snap:
// the camera of the bathroom bits, the room manager, the wrench, leaking pipes with their three
// children, and new pieces with their places.
#include <string>

#include "rooms/pipe/pipe_collision.h"
#include "rooms/pipe/pipe_scene.h"
#include "runtime/media/particle_system.h"
#include "tests/interaction/bathroom_bits.h"

namespace game::testing {

class PipeBits : public BathroomBits {
protected:
    // The room manager; it slides the wrench in when it starts, so the wrench is made first.
    PipeScene* add_pipe_room() {
        pipe_room = level->add<PipeScene>();
        return pipe_room;
    }

    // The wrench, waiting where it can touch nothing, its box off until it is made draggable.
    rt::GameObject* add_wrench(rt::Vec3 at = {7, -3, 0}) {
        rt::GameObject* w = create("wrench");
        w->set_local_position(at);
        w->add<rt::SpriteRenderer>()->order = 20;
        auto* box = w->add<rt::BoxCollider>();
        box->trigger = true;
        box->set_enabled(false);
        w->add<PipeCollision>();
        return w;
    }

    // A leaking pipe: child 0 its fitting point, child 1 its playing spray, child 2 its hint.
    rt::GameObject* add_pipe(int n, rt::Vec3 at, rt::Vec3 fitting = {0.3f, -0.2f, 0}) {
        rt::GameObject* p = sprite_box("pipe" + std::to_string(n), at);
        p->set_tag("pipes");
        p->add<rt::PhysicsBody>();
        create("fitting", p)->set_local_position(fitting);
        auto* spray = create("water", p)->add<rt::ParticleSystem>();
        spray->rate = 20;
        spray->duration = 0;  // until stopped
        spray->play();
        create("hint", p)->set_active(false);
        return p;
    }

    // A new piece (transparent once placed) and its place (transparent until then).
    rt::GameObject* add_piece(int n, rt::Vec3 at) {
        rt::GameObject* piece = draggable("hint" + std::to_string(n), at);
        rt::GameObject* place = create("item" + std::to_string(n));
        place->set_local_position(at + rt::Vec3{4, 0, 0});
        place->add<rt::SpriteRenderer>()->color = {1, 1, 1, 0};
        return piece;
    }
    rt::GameObject* place(int n) { return scene().find("item" + std::to_string(n)); }

    void physics_step() { engine.step(rt::Engine::kPhysicsStep); }

    PipeScene* pipe_room = nullptr;
};

}  // namespace game::testing
