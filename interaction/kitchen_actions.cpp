/*
 * Carries out what the contact rules decide: items drop into receptacles, lids swing, tools are
 * parked, and markers and finished dirt drop out of play. The functions keep no state, so a rule
 * may combine them. Where an item or tool may still be held, its drag controller is taken away
 * before it is placed.
 */
#include "interaction/kitchen_actions.h"

#include "interaction/draggable.h"
#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_drag.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"

namespace game {

void park_in(KitchenCollision& receptacle, rt::GameObject& item) {
    rt::TweenSystem& tweens = receptacle.engine().tweens();
    if (auto* s = item.get<rt::SpriteRenderer>()) s->order = KitchenDrag::rest_order_of_newest();
    remove_drag<KitchenDrag>(&item);
    // Must come before the tweens started below: an older one would go on moving or turning the
    // item against them, and a later stop would end the new ones too.
    tweens.stop(item);
    item.set_parent(&receptacle.object());
    // The local position set next is measured from this parent, so the order matters.
    item.set_local_position({0, 1, 0});
    tweens.rotate_to(item, {.z = -560, .time = 1, .ease = rt::Ease::linear});
    // The fall keeps x where it is now, over the receptacle: left out, x would be read only when
    // the tween begins, after whatever else moves the item this frame.
    tweens.move_to(
        item, {.x = item.position().x, .y = -2.5f, .time = 1, .ease = rt::Ease::easeOutBounce});
}

void tilt_lid(KitchenCollision& bin) {
    rt::GameObject* lid = bin.object().child(1);
    if (!lid) return;
    rt::TweenSystem& tweens = bin.engine().tweens();
    tweens.rotate_to(*lid, {.z = -50, .time = 0.5f, .ease = rt::Ease::easeOutElastic});
    // The delay equals the opening time: opening fills 0 to 0.5 s, closing 0.5 to 1 s. Change the
    // two together.
    tweens.rotate_to(*lid, {.z = 0, .time = 0.5f, .delay = 0.5f, .ease = rt::Ease::easeOutBounce});
}

void take_over(KitchenCollision& tool, rt::GameObject& target, TargetCollider how, rt::Vec2 at) {
    rt::GameObject& me = tool.object();
    remove_drag<KitchenDrag>(&me);
    // A disabled box can be switched on again for a later step; a removed one cannot.
    if (auto* box = target.get<rt::BoxCollider>()) {
        if (how == TargetCollider::removed)
            target.remove(box);
        else
            box->set_enabled(false);
    }
    me.set_local_position({at.x, at.y, 0});
}

void hide_marker(rt::GameObject& o, int index) {
    // Scaling keeps the child in its slot, so the indexes of its siblings stay valid.
    if (rt::GameObject* c = o.child(index)) c->set_local_scale({0, 0, 0});
}

void retire_dirt(rt::GameObject& dirt) {
    if (auto* box = dirt.get<rt::BoxCollider>()) dirt.remove(box);
    if (auto* body = dirt.get<rt::PhysicsBody>()) dirt.remove(body);
}

}  // namespace game
