/*
 * Turns physics contacts into rule calls for the room the object is in; outside a room no rule
 * runs. A first touch goes to every matching enter rule, while continued contact passes a movement
 * gate and reaches one stay rule at most. The gate's state is shared: run_gate works on Pos, flag1
 * and flag2, and rub sets flag2 to 1 to use up the step.
 */
#include "interaction/kitchen_collision.h"

#include "interaction/drag_geometry.h"
#include "interaction/kitchen_contact_rules.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"

namespace game {

RT_REGISTER(KitchenCollision) {
    c.field("flag1", &KitchenCollision::flag1);
    c.field("flag2", &KitchenCollision::flag2);
    c.field("flagb", &KitchenCollision::flagb);
    c.field("Pos", &KitchenCollision::Pos);
    c.field("myobj", &KitchenCollision::myobj);
    c.method("backrot", &KitchenCollision::backrot);
}

namespace {

void fade(rt::GameObject* o, float step) {
    if (!o) return;
    // The colour is rewritten as white, so a tint on the sprite is lost at the first step.
    if (auto* s = o->get<rt::SpriteRenderer>()) s->color = {1, 1, 1, s->color.a - step};
}
}  // namespace

void KitchenCollision::on_contact_enter(rt::BoxCollider& other) {
    Room* room = Room::of(object());
    if (!room) return;
    rt::GameObject& them = other.object();
    kitchen_enter_rules().for_each(room->key(), [&](const KitchenEnterRule& r) {
        if (r.act && r.matches(object(), them)) r.act(*room, *this, them);
    });
}

void KitchenCollision::run_gate() {
    run_step_gate(object().position(), Pos, flag1, flag2);
}

void KitchenCollision::rub(Room& room, rt::GameObject& dirt, const KitchenStayRule& rule) {
    // Set before the sprite is looked up, so dirt without a sprite uses up the step as well.
    flag2 = 1;
    auto* sprite = dirt.get<rt::SpriteRenderer>();
    if (!sprite) return;
    // With threshold 0.5 and step 0.25, alpha 1 fades to 0.75, 0.5 and then 0.25, since 0.5 still
    // counts as fading; the fourth step completes. Completion leaves the alpha alone, so it runs
    // again on later steps unless the rule ends the contact, for example with retire_dirt.
    if (sprite->color.a >= rule.threshold) {
        fade(&dirt, rule.step);
        if (rule.fade_child0) fade(dirt.child(0), rule.step);
        return;
    }
    if (rule.complete) rule.complete(room, *this, dirt);
}

void KitchenCollision::on_contact_stay(rt::BoxCollider& other) {
    // Runs before flag2 is tested, because this call is what opens the gate again after a
    // movement.
    run_gate();
    if (flag2 != 0) return;
    Room* room = Room::of(object());
    if (!room) return;
    rt::GameObject& dirt = other.object();
    const std::string& me = object().name();
    kitchen_stay_rules().first(room->key(), [&](const KitchenStayRule& r) {
        // Returning false passes the contact on to the next rule; true ends the search.
        if (me != r.tool || dirt.tag() != r.dirt_tag) return false;
        rub(*room, dirt, r);
        return true;
    });
}

void KitchenCollision::backrot() {
    if (rt::GameObject* tool = myobj.get())
        engine().tweens().rotate_to(*tool, {.z = 0,
                                            .time = 0.5f,
                                            .ease = rt::Ease::linear,
                                            .on_complete = "",
                                            .on_complete_target = rt::ObjectHandle(&object())});
    // Reports go out even when myobj is empty, and they do not wait for the half-second turn.
    if (Room* room = Room::of(object()))
        kitchen_twist_ends().for_each(room->key(),
                                      [&](KitchenTwistEnd report) { report(*room, *this); });
}

}  // namespace game
