// The kitchen's dustbin takes garbage and flips its lid; the bucket takes the things put away;
// the cloth wipes the floor dust, and each spot wiped clean is counted.
#include "interaction/kitchen_contact_rules.h"
#include "interaction/appearance.h"
#include "interaction/kitchen_actions.h"
#include "interaction/kitchen_collision.h"
#include "interaction/random_cue.h"
#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/kitchen_steps.h"
#include "runtime/engine.h"

namespace game {

namespace {

void count(Room& room) {
    room.as<Kitchen>().check();
}

void bin_takes(Room& room, KitchenCollision& bin, rt::GameObject& garbage) {
    park_in(bin, garbage);
    tilt_lid(bin);
    // The press in progress gets no release, so its arrow is hidden here.
    show_sprite(bin.find_with_tag("garbagepointer"), false);
    random_cue(bin.engine(), garbage);
    count(room);
}

void bucket_takes(Room& room, KitchenCollision& bucket, rt::GameObject& thing) {
    park_in(bucket, thing);
    show_sprite(bucket.find("buckethandPointer1"), false);
    random_cue(bucket.engine(), thing);
    count(room);
}

void wiped(Room& room, KitchenCollision& cloth, rt::GameObject& dust) {
    hide_marker(dust, 0);
    retire_dirt(dust);
    count(room);
    random_cue(cloth.engine(), dust);
}

[[maybe_unused]] const bool rules = [] {
    add_kitchen_enter_rule<Kitchen>({.me = "dustbin", .their_tag = "garbage", .act = bin_takes});
    add_kitchen_enter_rule<Kitchen>(
        {.me = "bucket", .their_tag = "materials", .act = bucket_takes});
    add_kitchen_stay_rule<Kitchen>({.tool = "cloth",
                                    .dirt_tag = "dustfloor",
                                    .threshold = 0,
                                    .step = kitchen::kDustStep,
                                    .fade_child0 = false,
                                    .complete = wiped});
    return true;
}();

}  // namespace

}  // namespace game
