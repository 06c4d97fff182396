/*
 * Turns the present state of the scene into queued pointer actions for the rooms' players. The
 * tests decide from colliders, drag controllers, buttons and running tweens whether an object can
 * be used, and the queueing functions take the first object that passes. One call queues one job
 * at most, with no record of what was done before, so players simply ask again and finished
 * objects drop out by their own state.
 */
#include "rooms/common/autoplay_moves.h"

#include <string>
#include <string_view>
#include <vector>

#include "interaction/dg.h"
#include "interaction/kitchen_drag.h"
#include "interaction/tap_button.h"
#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "shell/controller.h"

namespace game {

// The engine is not consulted: the room comes from the one Controller instance.
Room* room_in_play(rt::Engine&) {
    const Controller* host = Controller::instance.get();
    return host ? host->room() : nullptr;
}

bool live_collider(const rt::GameObject* o) {
    auto* box = o ? o->get<rt::BoxCollider>() : nullptr;
    return box && box->enabled();
}

// Either controller will do, as rooms differ in which they use. A running move tween rules the
// object out, since its position would change under the pointer.
bool ready_to_drag(rt::Engine& e, rt::GameObject* o) {
    return o && (o->get<dg>() || o->get<KitchenDrag>()) && live_collider(o) &&
           e.tweens().count(*o, rt::TweenKind::Move) == 0;
}

// The box collider has to exist but, unlike in live_collider(), is not checked for being enabled.
bool tappable(rt::GameObject* o) {
    auto* button = o ? o->get<TapButton>() : nullptr;
    return button && button->enabled() && button->started() && !button->is_down() &&
           o->active_in_hierarchy() && o->get<rt::BoxCollider>();
}

namespace {
// The scene's active objects with the tag, into a list kept between askings: the players ask
// every frame while they wait, and a list made each time would be an allocation a frame.
const std::vector<rt::GameObject*>& tagged(const rt::Scene& scene, std::string_view tag) {
    // One list per thread, overwritten by the next call to tagged(). Finish with the returned
    // reference before asking for another tag.
    thread_local std::vector<rt::GameObject*> kept;
    scene.find_all_with_tag(tag, kept);
    return kept;
}
}  // namespace

void drag_garbage_into(rt::automation::AutoplayContext& ctx, const char* bin_name) {
    rt::Engine& e = ctx.engine;
    rt::GameObject* bin = e.scene().find(bin_name);
    if (!bin) return;
    for (rt::GameObject* item : tagged(e.scene(), "garbage")) {
        // An item already parented to the bin is done, even if it could still be dragged.
        if (item->parent() == bin || !ready_to_drag(e, item)) continue;
        ctx.actions.push(rt::automation::drag(*item, rt::automation::Aim::at(bin), 0.4));
        ctx.actions.push(rt::automation::wait_for(0.1));
        return;
    }
}

void rub_until_cleaned(rt::automation::AutoplayContext& ctx, rt::GameObject& tool,
                       rt::GameObject& dirt) {
    // The check runs after this function has returned, when the dirt may be gone. A handle then
    // yields null, where a raw pointer would dangle.
    rt::ObjectHandle target(&dirt);
    rt::automation::RubEnd end;
    end.seconds = 0;
    end.within = 30;
    end.expected = dirt.name() + " cleaned";
    end.until = [target] {
        rt::GameObject* d = target.get();
        // Destroyed dirt counts as cleaned, and so does dirt whose collider was removed. A
        // collider that is merely disabled still reads as dirty.
        const bool cleaned = !d || !d->get<rt::BoxCollider>();
        return rt::automation::Check{cleaned, cleaned ? "cleaned" : "still dirty"};
    };
    ctx.actions.push(rt::automation::rub(tool, dirt, end));
}

rt::GameObject* rub_next_dirt(rt::automation::AutoplayContext& ctx, rt::GameObject& tool,
                              const std::string& dirt_tag) {
    for (rt::GameObject* dirt : tagged(ctx.engine.scene(), dirt_tag)) {
        if (!live_collider(dirt)) continue;
        rub_until_cleaned(ctx, tool, *dirt);
        return dirt;
    }
    // Null lets the caller move on to other work; the cafe player's wipe() then reports false and
    // its next job is tried.
    return nullptr;
}

bool tap_if_ready(rt::automation::AutoplayContext& ctx, const std::string& name) {
    rt::GameObject* button = ctx.engine.scene().find(name);
    if (!tappable(button)) return false;
    ctx.actions.push(rt::automation::tap(rt::automation::Aim::at(button)));
    ctx.actions.push(rt::automation::wait_for(0.2));
    return true;
}

}  // namespace game
