#include "interaction/destroy.h"

#include "runtime/physics/box_collider.h"

namespace game {

RT_REGISTER(Destroy) {}

void Destroy::on_collision_start_2d(rt::BoxCollider& other) {
    rt::GameObject& them = other.object();
    // A catcher that is itself a body hears of every collider it meets; only bodies are caught.
    if (!them.get<rt::Body2D>()) return;
    destroy(&them);
}

}  // namespace game
