// The cafe's two buckets take the waste and the cafe things and count each; the first tool's
// contact part wipes the floor dust and the second tool the table dust, and each spot wiped
// clean is counted.
#include "interaction/appearance.h"
#include "interaction/kitchen_actions.h"
#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_contact_rules.h"
#include "interaction/random_cue.h"
#include "rooms/cafe/cafe.h"
#include "rooms/cafe/cafe_steps.h"
#include "runtime/engine.h"

namespace game {

namespace {

// The press in progress gets no release, so the bucket hides the hand the press showed.
void bucket_takes(Room& room, KitchenCollision& bucket, rt::GameObject& thing,
                  const char* pointer) {
    park_in(bucket, thing);
    show_sprite(bucket.find(pointer), false);
    random_cue(bucket.engine(), thing);
    room.as<Cafe>().check();
}

void waste_bucket_takes(Room& room, KitchenCollision& bucket, rt::GameObject& waste) {
    bucket_takes(room, bucket, waste, "handPointer1");
}

void item_bucket_takes(Room& room, KitchenCollision& bucket, rt::GameObject& item) {
    bucket_takes(room, bucket, item, "handPointer2");
}

void floor_dust_wiped(Room& room, KitchenCollision& tool, rt::GameObject& dust) {
    hide_marker(dust, 0);
    retire_dirt(dust);
    room.as<Cafe>().tool1moveout();
    random_cue(tool.engine(), dust);
}

void table_dust_wiped(Room& room, KitchenCollision& tool, rt::GameObject& dust) {
    hide_marker(dust, 0);
    retire_dirt(dust);
    room.as<Cafe>().tool2out();
    random_cue(tool.engine(), dust);
}

[[maybe_unused]] const bool rules = [] {
    add_kitchen_enter_rule<Cafe>(
        {.me = "cafebucket1", .their_tag = "cafewaste", .act = waste_bucket_takes});
    add_kitchen_enter_rule<Cafe>(
        {.me = "cafebucket2", .their_tag = "cafeitem", .act = item_bucket_takes});
    add_kitchen_stay_rule<Cafe>({.tool = "tool1col",
                                 .dirt_tag = "cafedust",
                                 .threshold = 0,
                                 .step = cafe::kDustStep,
                                 .fade_child0 = false,
                                 .complete = floor_dust_wiped});
    add_kitchen_stay_rule<Cafe>({.tool = "cafetool2",
                                 .dirt_tag = "cafetabledust",
                                 .threshold = 0,
                                 .step = cafe::kDustStep,
                                 .fade_child0 = false,
                                 .complete = table_dust_wiped});
    return true;
}();

}  // namespace

}  // namespace game
