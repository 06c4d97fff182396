/*
 * Turns physics contacts into room rules, chosen by this object's name and the other object's tag.
 * The enter handler runs the matching touch rules at once. The stay handler first passes the step
 * gate, then fades the dirt by the rub rule, and reports once the dirt is spent. The two flags and
 * Pos carry the gate's state from one contact to the next.
 */
#include "interaction/collision_script.h"

#include "interaction/contact_rules.h"
#include "interaction/drag_geometry.h"
#include "interaction/random_cue.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"

namespace game {

RT_REGISTER(CollisionScript) {
    c.field("flag1", &CollisionScript::flag1);
    c.field("flag2", &CollisionScript::flag2);
    c.field("Pos", &CollisionScript::Pos);
}

void CollisionScript::on_contact_enter(rt::BoxCollider& other) {
    Room* room = Room::of(object());
    if (!room) return;
    rt::GameObject& them = other.object();
    const std::string& me = object().name();
    touch_rules().for_each(room->key(), [&](const TouchRule& r) {
        if (me == r.me && them.tag() == r.their_tag) r.act(*room, *this, them);
    });
}

void CollisionScript::run_gate() {
    run_step_gate(object().position(), Pos, flag1, flag2);
}

bool CollisionScript::rub(rt::GameObject& dirt, const RubRule& rule) {
    // Uses up this opening of the gate; run_gate clears the flag once the tool has moved.
    flag2 = 1;
    auto* sprite = dirt.get<rt::SpriteRenderer>();
    // Dirt without a sprite gets -1, so its first rub counts it as cleaned.
    const float a = sprite ? sprite->color.a : -1;
    if (a >= 0) {
        // The alpha may pass below zero here: 0.005 becomes -0.005, and only the next rub finishes
        // the dirt.
        if (sprite) sprite->color = {1, 1, 1, a - kFadeStep};
        if (rule.fade_foam)
            if (rt::GameObject* foam = dirt.child(0))
                if (auto* fs = foam->get<rt::SpriteRenderer>())
                    fs->color = {1, 1, 1, fs->color.a - kFadeStep};
        return false;
    }
    if (rt::GameObject* c = dirt.child(rule.shrink_child)) c->set_local_scale({0, 0, 0});
    if (auto* box = dirt.get<rt::BoxCollider>()) dirt.remove(box);
    if (auto* body = dirt.get<rt::PhysicsBody>()) dirt.remove(body);
    return true;
}

void CollisionScript::on_contact_stay(rt::BoxCollider& other) {
    run_gate();
    if (flag2 != 0) return;
    Room* room = Room::of(object());
    if (!room) return;
    rt::GameObject& dirt = other.object();
    const std::string& me = object().name();
    rub_rules().first(room->key(), [&](const RubRule& r) {
        if (me != r.tool || dirt.tag() != r.dirt_tag) return false;
        if (rub(dirt, r)) {
            r.report(*room, object());
            random_cue(engine(), dirt);
        }
        // True means the pair matched, even if the dirt has only faded.
        return true;
    });
}

}  // namespace game
