// The toilet's bin takes garbage for good; the shampoo sprays foam on a spot; the brush scrubs
// the foam off with the spot, the wiper dries the puddles, the cloth polishes the streaks.
#include "interaction/appearance.h"
#include "interaction/collision_script.h"
#include "interaction/contact_rules.h"
#include "interaction/dg.h"
#include "interaction/draggable.h"
#include "interaction/park.h"
#include "interaction/random_cue.h"
#include "rooms/toilet/commmode.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"

namespace game {

namespace {

void park_in_bin(Room& r, CollisionScript& bin, rt::GameObject& item) {
    if (auto* s = item.get<rt::SpriteRenderer>()) s->order = dg::rest_order_of_newest();
    // Unlike the bathroom's, a parked item is never dragged again.
    remove_drag<dg>(&item);
    drop_into(bin.engine(), item, bin.object(), {.local_y = 1.4f, .scale = 0.9f, .world_y = 0.5f});
    Commmode& room = r.as<Commmode>();
    if (room.items.size() > 1) show_child(room.items[1].get(), 0, false);
    room.check_garbage(&item);
    random_cue(bin.engine(), item);
}

void spray(Room& room, CollisionScript& shampoo, rt::GameObject& spot) {
    rt::GameObject& me = shampoo.object();
    if (auto* d = me.get<dg>()) me.remove(d);
    // Off until the room hands the shampoo back, so one touch sprays one spot.
    if (auto* box = me.get<rt::BoxCollider>()) box->set_enabled(false);
    if (auto* box = spot.get<rt::BoxCollider>()) spot.remove(box);
    const rt::Vec3 p = spot.local_position();
    me.set_local_position({p.x - 1, p.y, 0});
    if (rt::GameObject* hint = spot.child(1)) hint->set_local_scale({0, 0, 0});
    room.as<Commmode>().Spray(&spot);
    random_cue(shampoo.engine(), spot);
}

void count_scrubbed(Room& room, rt::GameObject& brush) {
    room.as<Commmode>().checkbrush(&brush);
}
// The wiper's collider child dries the puddle; the wiper is what counts.
void count_dried(Room& room, rt::GameObject& wipercol) {
    room.as<Commmode>().check_wiper(wipercol.parent());
}
void count_polished(Room& room, rt::GameObject& cloth) {
    room.as<Commmode>().check_cloth(&cloth);
}

[[maybe_unused]] const bool touches = [] {
    add_touch_rule<Commmode>({.me = "dustbin2", .their_tag = "garbage", .act = park_in_bin});
    add_touch_rule<Commmode>({.me = "shampoo", .their_tag = "dirtbubbles", .act = spray});
    return true;
}();

[[maybe_unused]] const bool rubs = [] {
    add_rub_rule<Commmode>({.tool = "brush",
                            .dirt_tag = "dirtbubbles",
                            .shrink_child = 1,
                            .fade_foam = true,  // the foam goes with the spot
                            .report = count_scrubbed});
    add_rub_rule<Commmode>({.tool = "wipercol",
                            .dirt_tag = "floorwater",
                            .shrink_child = 0,
                            .fade_foam = false,
                            .report = count_dried});
    add_rub_rule<Commmode>({.tool = "cloth",
                            .dirt_tag = "crack",
                            .shrink_child = 0,
                            .fade_foam = false,
                            .report = count_polished});
    return true;
}();

}  // namespace

}  // namespace game
