#include "interaction/dg.h"

#include <string>

#include "interaction/random_cue.h"
#include "rooms/bathroom.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"

namespace game {

rt::Handle<dg> dg::instance;

RT_REGISTER(dg) {
    c.static_field("instance", &dg::instance);
    c.field("screenPoint", &dg::screenPoint);
    c.field("offset", &dg::offset);
    c.field("myPos", &dg::myPos);
    c.field("sortorder", &dg::sortorder);
}

void dg::awake() {
    instance = rt::Handle<dg>(this);
    // Whatever can be dragged needs something to press: a solid box the size of its sprite.
    if (!object().get<rt::BoxCollider>()) {
        auto* box = object().add<rt::BoxCollider>();
        if (auto* s = object().get<rt::SpriteRenderer>()) box->size = {s->size.x, s->size.y, 0.2f};
    }
}

void dg::start() {
    engine().input().set_multi_touch(false);
    myPos = object().local_position();
    if (auto* s = object().get<rt::SpriteRenderer>()) sortorder = s->order;
}

rt::Vec3 dg::pointer_world() const {
    rt::Engine& e = engine();
    rt::Camera* cam = e.main_camera();
    if (!cam) return object().position();
    return cam->screen_to_world(e.input().pointer_position(), e.input().screen_size(),
                                cam->object().position().z + screenPoint.z);
}

void dg::on_pointer_down() {
    offset = object().position() - pointer_world();
    if (auto* s = object().get<rt::SpriteRenderer>()) s->order = kHeldOrder;
    apply_room_rows(object(), true);
    call(ActionDownEvent);
}

void dg::on_pointer_drag() {
    const rt::Vec3 p = pointer_world() + offset;
    object().set_position({p.x, p.y, 0});
    snap_tub();
    snap_pipes();
    call(ActionMoveEvent);
}

void dg::on_pointer_up() {
    engine().input().set_cursor_visible(true);
    object().set_local_position(myPos);
    if (auto* s = object().get<rt::SpriteRenderer>()) s->order = sortorder;
    apply_room_rows(object(), false);
    call(ActionUpEvent);
}

bool dg::near(const rt::Vec3& a, const rt::Vec3& b) {
    return a.x > b.x - 0.5f && a.y > b.y - 0.5f && a.x < b.x + 0.5f && a.y < b.y + 0.5f;
}

namespace {
void set_alpha(rt::GameObject* o, float a) {
    if (!o) return;
    if (auto* s = o->get<rt::SpriteRenderer>()) s->color = {1, 1, 1, a};
}
}  // namespace

void dg::remove_drag() {
    if (auto* box = object().get<rt::BoxCollider>()) object().remove(box);
    object().remove(this);
}

void dg::snap_tub() {
    if (object().name() != "tub") return;
    rt::GameObject* tub = find("tub");
    rt::GameObject* hint = find("tubhint");
    if (!tub || !hint || !near(tub->position(), hint->position())) return;
    set_alpha(tub, 0);
    set_alpha(hint, 1);
    if (rt::GameObject* c = hint->child(0)) c->set_active(true);
    remove_drag();
    if (Bathroom* room = Bathroom::instance.get()) {
        destroy(room->tubarrow.get());
        room->enablebtn();
    }
    random_sound(engine());
}

void dg::snap_pipes() {
    for (int n = 1; n <= 6; ++n) {
        const std::string piece = "hint" + std::to_string(n);
        if (object().name() != piece) continue;
        rt::GameObject* held = find(piece);
        rt::GameObject* place = find("item" + std::to_string(n));
        if (!held || !place || !near(held->position(), place->position())) continue;
        set_alpha(held, 0);
        set_alpha(place, 1);
        remove_drag();
        // The pipe room counts the placed piece once it exists.
        random_sound(engine());
    }
}

void dg::clear_listeners() {
    ActionDownEvent.clear();
    ActionMoveEvent.clear();
    ActionUpEvent.clear();
}

void dg::call(const std::vector<Listener>& listeners) {
    for (const auto& l : std::vector<Listener>(listeners)) l();
}

}  // namespace game
