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

void count() {
    if (Kitchen* room = Kitchen::instance.get()) room->check();
}

void bin_takes(KitchenCollision& bin, rt::GameObject& garbage) {
    park_in(bin, garbage);
    tilt_lid(bin);
    // The press in progress gets no release, so its arrow is hidden here.
    show_sprite(bin.find_with_tag("garbagepointer"), false);
    random_cue(bin.engine(), garbage);
    count();
}

void bucket_takes(KitchenCollision& bucket, rt::GameObject& thing) {
    park_in(bucket, thing);
    show_sprite(bucket.find("buckethandPointer1"), false);
    random_cue(bucket.engine(), thing);
    count();
}

void wiped(KitchenCollision& cloth, rt::GameObject& dust) {
    hide_marker(dust, 0);
    retire_dirt(dust);
    count();
    random_cue(cloth.engine(), dust);
}

[[maybe_unused]] const bool rules = [] {
    add_kitchen_enter_rule(kKitchenRank,
                           {.me = "dustbin", .their_tag = "garbage", .act = bin_takes});
    add_kitchen_enter_rule(kKitchenRank,
                           {.me = "bucket", .their_tag = "materials", .act = bucket_takes});
    add_kitchen_stay_rule(kKitchenRank, {.tool = "cloth",
                                         .dirt_tag = "dustfloor",
                                         .threshold = 0,
                                         .step = kitchen::kDustStep,
                                         .fade_child0 = false,
                                         .complete = wiped});
    return true;
}();

}  // namespace

}  // namespace game
