/*
 * Turns the alpha that rubbing lowers into a minimum drawing alpha, shared by the spot and the
 * object in along. Each update rescales the fade into the range above floor; once the spot is
 * counted, the minimum drops to 0, the sparkle plays and later updates return at once.
 */
#include "interaction/dirt_floor.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/media/particle_system.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"

namespace game {

RT_REGISTER(DirtFloor) {
    c.field("floor", &DirtFloor::floor);
    c.field("along", &DirtFloor::along);
}

void DirtFloor::update() {
    auto* sprite = object().get<rt::SpriteRenderer>();
    if (!sprite || counted_) return;
    const float a = sprite->color.a;
    // A spray can take the collider away before the brush gives it a new one: a spot is only
    // counted once it has faded out too.
    if (a < 0 && !object().get<rt::BoxCollider>()) {
        counted_ = true;
        draw_at_least(0);
        sparkle();
        return;
    }
    // The peak only rises, so a spot that begins transparent and then appears is measured from its
    // strongest alpha, capped at 1.
    first_alpha_ = std::max(first_alpha_, std::min(a, 1.0f));
    // A spot no stronger than a non-negative floor keeps its own peak, and a peak of 0 never
    // reaches the division.
    if (first_alpha_ <= floor) {
        draw_at_least(first_alpha_);
        return;
    }
    const float left = std::clamp(a / first_alpha_, 0.0f, 1.0f);
    // With floor 0.3 and a peak of 1, alpha 0.5 gives 0.65, and alpha 0 or less gives 0.3.
    draw_at_least(floor + (first_alpha_ - floor) * left);
}

void DirtFloor::draw_at_least(float alpha) {
    if (auto* sprite = object().get<rt::SpriteRenderer>()) sprite->draw_floor = alpha;
    if (rt::GameObject* other = along.get())
        if (auto* sprite = other->get<rt::SpriteRenderer>()) sprite->draw_floor = alpha;
}

void DirtFloor::sparkle() {
    rt::GameObject* burst = engine().scene().find("dirtsparkle");
    auto* particles = burst ? burst->get<rt::ParticleSystem>() : nullptr;
    if (!particles) return;
    const rt::Vec3 at = object().position();
    burst->set_position({at.x, at.y, burst->position().z});
    particles->play();
}

}  // namespace game
