#include "interaction/collision_script.h"

#include "interaction/dg.h"
#include "interaction/random_cue.h"
#include "rooms/bathroom.h"
#include "rooms/commmode.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"

namespace game {

RT_REGISTER(CollisionScript) {
    c.field("flag1", &CollisionScript::flag1);
    c.field("flag2", &CollisionScript::flag2);
    c.field("Pos", &CollisionScript::Pos);
}

namespace {
constexpr float kSamePlace = 9.99999944e-11f;  // squared distance under which a tool stood still

void park_order(rt::GameObject& item) {
    if (auto* s = item.get<rt::SpriteRenderer>())
        if (dg* last = dg::instance.get()) s->order = last->sortorder;
}

void hide_hint_of(const std::vector<rt::ObjectHandle>& items, size_t index) {
    if (index >= items.size() || !items[index]) return;
    if (rt::GameObject* hint = items[index]->child(0)) hint->set_active(false);
}

void drop_into(rt::Engine& e, rt::GameObject& item, rt::GameObject& bin, float local_y, float scale,
               float world_y) {
    e.tweens().stop(item);
    item.set_parent(&bin);
    item.set_local_position({0, local_y, 0});
    e.tweens().scale_to(item, {.x = scale, .y = scale, .time = 1, .ease = rt::Ease::linear});
    e.tweens().rotate_to(item, {.z = -560, .time = 1, .ease = rt::Ease::linear});
    // The fall keeps x where it is now, over the bin. Left out, x would be read when the tween
    // begins later in this frame, after the finger, still holding the item, has moved it beside
    // the bin.
    e.tweens().move_to(
        item, {.x = item.position().x, .y = world_y, .time = 1, .ease = rt::Ease::easeOutBounce});
}

void remove_drag(rt::GameObject& o) {
    if (auto* d = o.get<dg>()) o.remove(d);
    if (auto* box = o.get<rt::BoxCollider>()) o.remove(box);
}
}  // namespace

void CollisionScript::on_contact_enter(rt::BoxCollider& other) {
    rt::GameObject& them = other.object();
    const std::string& me = object().name();
    if (me == "dustbin" && them.tag() == "garbage") park_in_bathroom_bin(them);
    if (me == "dustbin2" && them.tag() == "garbage") park_in_toilet_bin(them);
    if (me == "shampoo" && them.tag() == "dirtbubbles") spray(them);
}

void CollisionScript::park_in_bathroom_bin(rt::GameObject& item) {
    park_order(item);
    random_cue(engine(), item);
    drop_into(engine(), item, object(), 1, 0.5f, -2.5f);
    Bathroom* room = Bathroom::instance.get();
    if (!room) return;
    hide_hint_of(room->items, 0);
    room->check_garbage(&item);
}

void CollisionScript::park_in_toilet_bin(rt::GameObject& item) {
    park_order(item);
    // Unlike the bathroom's, a parked item is never dragged again.
    remove_drag(item);
    drop_into(engine(), item, object(), 1.4f, 0.9f, 0.5f);
    if (Commmode* room = Commmode::instance.get()) {
        hide_hint_of(room->items, 1);
        room->check_garbage(&item);
    }
    random_cue(engine(), item);
}

void CollisionScript::spray(rt::GameObject& dirt) {
    if (auto* d = object().get<dg>()) object().remove(d);
    if (auto* box = object().get<rt::BoxCollider>()) box->set_enabled(false);
    if (auto* box = dirt.get<rt::BoxCollider>()) dirt.remove(box);
    const rt::Vec3 p = dirt.local_position();
    object().set_local_position({p.x - 1, p.y, 0});
    if (rt::GameObject* hint = dirt.child(1)) hint->set_local_scale({0, 0, 0});
    if (Commmode* room = Commmode::instance.get()) room->Spray(&dirt);
    random_cue(engine(), dirt);
}

void CollisionScript::run_gate() {
    const rt::Vec3 here = object().position();
    if (flag1 == 0) {
        Pos = here;
        flag1 = 1;
    }
    const rt::Vec3 d = here - Pos;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kSamePlace) {
        flag1 = 0;
        flag2 = 0;
    }
}

bool CollisionScript::rub(rt::GameObject& dirt, int shrink_child, bool fade_foam) {
    flag2 = 1;
    auto* sprite = dirt.get<rt::SpriteRenderer>();
    const float a = sprite ? sprite->color.a : -1;
    if (a >= 0) {
        if (sprite) sprite->color = {1, 1, 1, a - kFadeStep};
        if (fade_foam)
            if (rt::GameObject* foam = dirt.child(0))
                if (auto* fs = foam->get<rt::SpriteRenderer>())
                    fs->color = {1, 1, 1, fs->color.a - kFadeStep};
        return false;
    }
    if (rt::GameObject* c = dirt.child(shrink_child)) c->set_local_scale({0, 0, 0});
    if (auto* box = dirt.get<rt::BoxCollider>()) dirt.remove(box);
    if (auto* body = dirt.get<rt::PhysicsBody>()) dirt.remove(body);
    return true;
}

void CollisionScript::on_contact_stay(rt::BoxCollider& other) {
    run_gate();
    if (flag2 != 0) return;
    rt::GameObject& dirt = other.object();
    const std::string& me = object().name();
    const std::string& tag = dirt.tag();
    struct Rule {
        const char* tool;
        const char* dirt_tag;
    };
    static const Rule kBathroomRules[] = {{"duster", "walldust"},
                                          {"wipercol", "waterfloor"},
                                          {"cleaner1col", "dustfloor"},
                                          {"cleaner2col", "dustfloor2"}};
    for (const Rule& r : kBathroomRules) {
        if (me != r.tool || tag != r.dirt_tag) continue;
        if (rub(dirt, 0, false)) {
            if (Bathroom* room = Bathroom::instance.get()) room->check_garbage(&object());
            random_cue(engine(), dirt);
        }
        return;
    }
    toilet_stay_rules(dirt);
}

void CollisionScript::toilet_stay_rules(rt::GameObject& dirt) {
    struct ToiletRule {
        const char* tool;
        const char* dirt_tag;
        int shrink_child;
        bool fade_foam;  // the brush scrubs the foam off together with the spot
        void (Commmode::*report)(rt::GameObject*);
        bool report_parent;  // the wiper's collider child cleans; the wiper is what counts
    };
    static const ToiletRule kToiletRules[] = {
        {"brush", "dirtbubbles", 1, true, &Commmode::checkbrush, false},
        {"wipercol", "floorwater", 0, false, &Commmode::check_wiper, true},
        {"cloth", "crack", 0, false, &Commmode::check_cloth, false}};
    const std::string& me = object().name();
    for (const ToiletRule& r : kToiletRules) {
        if (me != r.tool || dirt.tag() != r.dirt_tag) continue;
        if (rub(dirt, r.shrink_child, r.fade_foam)) {
            if (Commmode* room = Commmode::instance.get())
                (room->*r.report)(r.report_parent ? object().parent() : &object());
            random_cue(engine(), dirt);
        }
        return;
    }
}

}  // namespace game
