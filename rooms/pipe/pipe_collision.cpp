#include "rooms/pipe/pipe_collision.h"

#include "effects/jellyeffect.h"
#include "interaction/dg.h"
#include "rooms/pipe/pipe_scene.h"
#include "runtime/engine.h"
#include "runtime/media/particle_system.h"
#include "runtime/physics/box_collider.h"

namespace game {

RT_REGISTER(PipeCollision) {}

void PipeCollision::on_contact_enter(rt::BoxCollider& other) {
    rt::GameObject& wrench = object();
    rt::GameObject& pipe = other.object();
    // The squash and stretch ends with its running scale tween, the only tween on a held wrench.
    if (auto* jelly = wrench.get<jellyeffect>()) wrench.remove(jelly);
    engine().tweens().remove_one(wrench);
    wrench.set_local_scale({1, 1, 0});
    if (auto* drag = wrench.get<dg>()) wrench.remove(drag);
    // No more contacts until the room hands the wrench back; the pipe is done with for good.
    if (auto* box = wrench.get<rt::BoxCollider>()) box->set_enabled(false);
    other.set_enabled(false);
    if (auto* body = pipe.get<rt::PhysicsBody>()) pipe.remove(body);
    if (rt::GameObject* fitting = pipe.child(kFittingChild)) {
        const rt::Vec3 at = fitting->position();
        wrench.set_local_position({at.x, at.y, 0});
    }
    if (rt::GameObject* hint = pipe.child(kHintChild)) hint->set_local_scale({0, 0, 0});
    PipeScene* room = room_of<PipeScene>(wrench);
    if (!room) return;
    rt::GameObject* water = pipe.child(kWaterChild);
    auto* spray = water ? water->get<rt::ParticleSystem>() : nullptr;
    room->waterpar = rt::Handle<rt::ParticleSystem>(spray);
    room->wrench_animation();
}

}  // namespace game
