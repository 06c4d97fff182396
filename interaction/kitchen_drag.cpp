/*
 * Moves a pressed object with the pointer and restores it on release. awake makes it pressable,
 * start records the rest state that on_pointer_up puts back, and on_pointer_down records the
 * offset that each drag step adds to the pointer. Room rows run on press and release, snap
 * families on each drag step. Listeners are called last, so they see the finished result of the
 * handler.
 */
#include "interaction/kitchen_drag.h"

#include <string>

#include "interaction/appearance.h"
#include "interaction/drag_geometry.h"
#include "interaction/grip.h"
#include "interaction/kitchen_drag_rules.h"
#include "interaction/random_cue.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"

namespace game {

rt::Handle<KitchenDrag> KitchenDrag::instance;
int KitchenDrag::newest_rest_order = 0;

RT_REGISTER(KitchenDrag) {
    c.static_field("instance", &KitchenDrag::instance);
    c.field("screenPoint", &KitchenDrag::screenPoint);
    c.field("offset", &KitchenDrag::offset);
    c.field("myPos", &KitchenDrag::myPos);
    c.field("sortorder", &KitchenDrag::sortorder);
    c.field("respawns", &KitchenDrag::respawns);
    c.field("myscale", &KitchenDrag::myscale);
}

void KitchenDrag::awake() {
    instance = rt::Handle<KitchenDrag>(this);
    // Provisional: start replaces it with the sprite's own order.
    newest_rest_order = sortorder;
    // Whatever can be dragged needs something to press: a solid box the size of its sprite.
    if (!object().get<rt::BoxCollider>()) {
        auto* box = object().add<rt::BoxCollider>();
        if (auto* s = object().get<rt::SpriteRenderer>()) box->size = {s->size.x, s->size.y, 0.2f};
    }
    // Comes after the box is added, because the grip depends on what the tool's own collider
    // covers.
    add_grip(object());
}

void KitchenDrag::start() {
    engine().input().set_multi_touch(false);
    // Release copies these values back, so code that gives the object a new resting place must
    // change myPos too.
    myPos = object().local_position();
    if (auto* s = object().get<rt::SpriteRenderer>()) sortorder = s->order;
    myscale = object().local_scale();
    // Only the newest controller may publish its order; otherwise an older one that starts later
    // would overwrite it.
    if (instance.get() == this) newest_rest_order = sortorder;
}

rt::Vec3 KitchenDrag::pointer_world() const {
    return pointer_in_world(engine(), screenPoint.z, object().position());
}

void KitchenDrag::apply_rows(bool press) {
    Room* room = Room::of(object());
    if (!room) return;
    kitchen_drag_rows().for_each(room->key(), [&](const KitchenDragRow& row) {
        const int n = row.match(object());
        if (n >= 0 && row.apply) row.apply(*room, *this, n, press);
    });
}

void KitchenDrag::on_pointer_down() {
    // Keeps the object from jumping to the finger: at x 2, pressed at 1.5, the offset is 0.5, and
    // a pointer at 3 then puts it at 3.5, within the play area.
    offset = object().position() - pointer_world();
    if (auto* s = object().get<rt::SpriteRenderer>()) s->order = kHeldOrder;
    apply_rows(true);
    ActionDownEvent.call();
}

void KitchenDrag::run_snaps() {
    Room* room = Room::of(object());
    if (!room) return;
    const std::string& held = object().name();
    kitchen_snap_families().for_each(room->key(), [&](const KitchenSnapFamily& f) {
        // Numbers start at 1, and an item fits only its own outline: "cup2" is tested against hint
        // 2, however near hint 1 is.
        for (int n = 1; n <= f.count; ++n) {
            const std::string name = std::string(f.items) + std::to_string(n);
            if (held != name) continue;
            rt::GameObject* item = find(name);
            rt::GameObject* hint = find(std::string(f.hints) + std::to_string(n));
            if (!item || !hint || !near(item->position(), hint->position())) continue;
            set_alpha(item, 0);
            set_alpha(hint, 1);
            // The components go only at frame end, so this controller can still be used for the
            // reparenting and the room call below.
            remove_drag();
            if (!f.parent.empty())
                if (rt::GameObject* parent = find(std::string(f.parent))) item->set_parent(parent);
            if (f.placed) f.placed(*room, *this);
            random_sound(engine());
        }
    });
}

void KitchenDrag::on_pointer_drag() {
    const rt::Vec3 p = keep_in_play_area(engine(), pointer_world() + offset);
    object().set_position({p.x, p.y, 0});
    // Tested after the move, so the distance is measured from where the item is now.
    run_snaps();
    ActionMoveEvent.call();
}

void KitchenDrag::on_pointer_up() {
    engine().input().set_cursor_visible(true);
    object().set_local_scale(myscale);
    // Local, like the recorded value: it is measured from the parent the object has at release.
    object().set_local_position(myPos);
    if (auto* s = object().get<rt::SpriteRenderer>()) s->order = sortorder;
    // Rows run after the rest state is back, so what a row sets on release is kept.
    apply_rows(false);
    ActionUpEvent.call();
}

bool KitchenDrag::near(const rt::Vec3& a, const rt::Vec3& b) {
    return snap_near(a, b);
}

void KitchenDrag::remove_drag() {
    if (auto* box = object().get<rt::BoxCollider>()) object().remove(box);
    object().remove(this);
}

}  // namespace game
