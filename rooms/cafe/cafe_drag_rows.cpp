// What holding a cafe thing shows: the hand over the waste bucket for waste and over the other
// bucket for cafe things, the markers on the dust that a tool wipes, and the outline of a cafe
// item or a store item. Cafe items drop into the final bucket and are collected under
// "mychecker"; store items stay where they land, on the shelf, and call the belt's next item.
#include <string>
#include <vector>

#include "interaction/kitchen_drag.h"
#include "interaction/kitchen_drag_rules.h"
#include "rooms/cafe/cafe.h"
#include "rooms/cafe/cafe_steps.h"
#include "runtime/engine.h"

namespace game {

namespace {

rt::Scene& scene_of(KitchenDrag& held) {
    return held.engine().scene();
}

void item_row(Room&, KitchenDrag& held, int, bool press) {
    show_pointer(scene_of(held), "handPointer2", press);
}

void waste_row(Room&, KitchenDrag& held, int, bool press) {
    show_pointer(scene_of(held), "handPointer1", press);
}

// The markers sit on child 0 of each dust spot; a wiped spot's marker was shrunk to nothing,
// so it stays unseen.
void show_dust_markers(Room& room, KitchenDrag& held, const char* dust_tag, bool press) {
    show_tagged_pointers(scene_of(held), room.as<Cafe>().respawns, dust_tag, press, 0);
}

void tool1_row(Room& room, KitchenDrag& held, int, bool press) {
    show_dust_markers(room, held, "cafedust", press);
}

void tool2_row(Room& room, KitchenDrag& held, int, bool press) {
    show_dust_markers(room, held, "cafetabledust", press);
}

void cafe_item_row(Room&, KitchenDrag& held, int n, bool press) {
    show_outline(scene_of(held), "cafehintitem" + std::to_string(n), press);
}

void store_item_row(Room&, KitchenDrag& held, int n, bool press) {
    show_outline(scene_of(held), "mystorehint" + std::to_string(n), press);
}

void cafe_item_placed(Room& room, KitchenDrag&) {
    room.as<Cafe>().checkchilds();
}

void store_item_placed(Room& room, KitchenDrag&) {
    room.as<Cafe>().beltscenario();
}

[[maybe_unused]] const bool rows = [] {
    add_kitchen_row<Cafe>({.tag = "cafeitem", .apply = item_row});
    add_kitchen_row<Cafe>({.tag = "cafewaste", .apply = waste_row});
    add_kitchen_row<Cafe>({.name = "cafetool1", .apply = tool1_row});
    add_kitchen_row<Cafe>({.name = "cafetool2", .apply = tool2_row});
    add_kitchen_row<Cafe>(
        {.name = "mycafeitem", .count = cafe::kCafeItems, .apply = cafe_item_row});
    add_kitchen_row<Cafe>({.name = "mystore", .count = cafe::kStoreItems, .apply = store_item_row});
    return true;
}();

[[maybe_unused]] const bool families = [] {
    add_kitchen_snap_family<Cafe>({.items = "mycafeitem",
                                   .hints = "cafehintitem",
                                   .count = cafe::kCafeItems,
                                   .parent = "mychecker",
                                   .placed = cafe_item_placed});
    add_kitchen_snap_family<Cafe>({.items = "mystore",
                                   .hints = "mystorehint",
                                   .count = cafe::kStoreItems,
                                   .parent = "",
                                   .placed = store_item_placed});
    return true;
}();

}  // namespace

}  // namespace game
