/*
 * Moves an object with the pointer and puts it back on release. A press stores the grab offset and
 * raises the drawing order, each drag moves the object before the room's snap tests run, and
 * release restores myPos and sortorder. The room's rows run on press and release, ahead of the
 * listeners. The static members are shared by all controllers and follow the one that woke last.
 */
#include "interaction/dg.h"

#include "interaction/dg_rules.h"
#include "interaction/drag_geometry.h"
#include "interaction/grip.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"

namespace game {

rt::Handle<dg> dg::instance;
int dg::newest_rest_order = 0;

RT_REGISTER(dg) {
    c.static_field("instance", &dg::instance);
    c.field("screenPoint", &dg::screenPoint);
    c.field("offset", &dg::offset);
    c.field("myPos", &dg::myPos);
    c.field("sortorder", &dg::sortorder);
}

void dg::awake() {
    instance = rt::Handle<dg>(this);
    newest_rest_order = sortorder;
    // Whatever can be dragged needs something to press: a solid box the size of its sprite.
    if (!object().get<rt::BoxCollider>()) {
        auto* box = object().add<rt::BoxCollider>();
        if (auto* s = object().get<rt::SpriteRenderer>()) box->size = {s->size.x, s->size.y, 0.2f};
    }
    // Must follow the box: add_grip does nothing for an object without one.
    add_grip(object());
}

void dg::start() {
    engine().input().set_multi_touch(false);
    myPos = object().local_position();
    if (auto* s = object().get<rt::SpriteRenderer>()) sortorder = s->order;
    // An older controller that starts late must not overwrite the newest one's order.
    if (instance.get() == this) newest_rest_order = sortorder;
}

rt::Vec3 dg::pointer_world() const {
    return pointer_in_world(engine(), screenPoint.z, object().position());
}

void dg::apply_rows(bool press) {
    Room* room = Room::of(object());
    if (!room) return;
    dg_rows().for_each(room->key(),
                       [&](const DgRows& rows) { rows.apply(*room, object(), press); });
}

void dg::on_pointer_down() {
    // Keeps the grabbed point under the finger: object at x 2 and pointer at 1.5 give 0.5, so a
    // pointer at 3 asks for 3.5.
    offset = object().position() - pointer_world();
    if (auto* s = object().get<rt::SpriteRenderer>()) s->order = kHeldOrder;
    apply_rows(true);
    ActionDownEvent.call();
}

void dg::on_pointer_drag() {
    const rt::Vec3 p = keep_in_play_area(engine(), pointer_world() + offset);
    object().set_position({p.x, p.y, 0});
    if (Room* room = Room::of(object()))
        dg_snaps().for_each(room->key(), [&](DgSnap snap) { snap(*room, *this); });
    ActionMoveEvent.call();
}

void dg::on_pointer_up() {
    engine().input().set_cursor_visible(true);
    // Done before the rows and listeners run, so they find the object back at rest.
    object().set_local_position(myPos);
    if (auto* s = object().get<rt::SpriteRenderer>()) s->order = sortorder;
    apply_rows(false);
    ActionUpEvent.call();
}

bool dg::near(const rt::Vec3& a, const rt::Vec3& b) {
    return snap_near(a, b);
}

void dg::remove_drag() {
    if (auto* box = object().get<rt::BoxCollider>()) object().remove(box);
    object().remove(this);
}

}  // namespace game
