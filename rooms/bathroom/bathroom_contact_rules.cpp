// The bathroom's bin takes garbage, which can still be dragged out again; the four tools fade
// their dirt and each cleaned spot is counted by the room.
#include "interaction/appearance.h"
#include "interaction/collision_script.h"
#include "interaction/contact_rules.h"
#include "interaction/dg.h"
#include "interaction/park.h"
#include "interaction/random_cue.h"
#include "rooms/bathroom/bathroom.h"
#include "runtime/media/sprite_renderer.h"

namespace game {

namespace {

void park_in_bin(Room& r, CollisionScript& bin, rt::GameObject& item) {
    if (auto* s = item.get<rt::SpriteRenderer>()) s->order = dg::rest_order_of_newest();
    random_cue(bin.engine(), item);
    drop_into(bin.engine(), item, bin.object(), {.local_y = 1, .scale = 0.5f, .world_y = -2.5f});
    Bathroom& room = r.as<Bathroom>();
    if (!room.items.empty()) show_child(room.items[0].get(), 0, false);
    room.check_garbage(&item);
}

// Each tool and the tag of the dirt it cleans.
const char* const kRubs[][2] = {{"duster", "walldust"},
                                {"wipercol", "waterfloor"},
                                {"cleaner1col", "dustfloor"},
                                {"cleaner2col", "dustfloor2"}};

void count_cleaned(Room& room, rt::GameObject& rubbing) {
    room.as<Bathroom>().check_garbage(&rubbing);
}

[[maybe_unused]] const bool bin =
    add_touch_rule<Bathroom>({.me = "dustbin", .their_tag = "garbage", .act = park_in_bin});

// The wiper and the cleaners clean with a collider child; the room takes the tool from its parent.
[[maybe_unused]] const bool rubs = [] {
    for (const auto& r : kRubs)
        add_rub_rule<Bathroom>({.tool = r[0],
                                .dirt_tag = r[1],
                                .shrink_child = 0,
                                .fade_foam = false,
                                .report = count_cleaned});
    return true;
}();

}  // namespace

}  // namespace game
