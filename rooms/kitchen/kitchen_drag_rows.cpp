// What holding a kitchen thing shows: the arrow over the bin for garbage, the hand over the
// bucket for the things that go in it, the arrows over the floor dust for the cloth, and the
// outline of a dish. The dishes drop into their outlines and are collected under "checker".
#include <string>

#include "interaction/kitchen_drag.h"
#include "interaction/kitchen_drag_rules.h"
#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/kitchen_steps.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"

namespace game {

namespace {

rt::Scene& scene_of(KitchenDrag& held) {
    return held.engine().scene();
}

void garbage_row(Room&, KitchenDrag& held, int, bool press) {
    if (rt::GameObject* p = scene_of(held).find_with_tag("garbagepointer"))
        show_pointer(scene_of(held), p->name(), press);
}

void material_row(Room&, KitchenDrag& held, int, bool press) {
    show_pointer(scene_of(held), "buckethandPointer1", press);
}

void cloth_row(Room&, KitchenDrag& held, int, bool press) {
    show_tagged_pointers(scene_of(held), held.respawns, "dusterpointers", press);
}

// A dish's outline is its own picture, faint from the start so the child sees where it goes,
// stronger while the dish is held; a placed dish's outline stays at full colour.
void item_row(Room&, KitchenDrag& held, int n, bool press) {
    rt::GameObject* outline = scene_of(held).find("hint" + std::to_string(n));
    auto* picture = outline ? outline->get<rt::SpriteRenderer>() : nullptr;
    if (!picture || picture->color.a >= kitchen::kPlacedOutline) return;
    picture->color.a = press ? kitchen::kHeldOutline : kitchen::kFaintOutline;
}

void count_placed(Room& room, KitchenDrag&) {
    room.as<Kitchen>().check();
}

[[maybe_unused]] const bool rows = [] {
    add_kitchen_row<Kitchen>({.tag = "garbage", .apply = garbage_row});
    add_kitchen_row<Kitchen>({.tag = "materials", .apply = material_row});
    add_kitchen_row<Kitchen>({.name = "cloth", .apply = cloth_row});
    add_kitchen_row<Kitchen>({.name = "item", .count = kitchen::kItemCount, .apply = item_row});
    return true;
}();

[[maybe_unused]] const bool items = add_kitchen_snap_family<Kitchen>({.items = "item",
                                                                      .hints = "hint",
                                                                      .count = kitchen::kItemCount,
                                                                      .parent = "checker",
                                                                      .placed = count_placed});

}  // namespace

}  // namespace game
