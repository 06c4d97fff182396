// What holding a sink tool shows: the bottle, the foam and the cloth point at the two spots in
// the basin; the screwdriver at the old tap and trap still on, the wrench at the new ones. Each is
// held upright and at full size, whatever it rests at.
#include "interaction/kitchen_drag.h"
#include "interaction/kitchen_drag_rules.h"
#include "rooms/sink/sink.h"
#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"

namespace game {

namespace {

void upright_full_size(rt::GameObject& o) {
    o.set_local_euler({0, 0, 0});
    o.set_local_scale({1, 1, 1});
}

void show_pair(KitchenDrag& held, const char* a, const char* b, bool on) {
    show_pointer(held.engine().scene(), a, on);
    show_pointer(held.engine().scene(), b, on);
}

void basin_tool_row(Room&, KitchenDrag& held, int, bool press) {
    show_pair(held, "handPointer2", "handPointer3", press);
    if (press) upright_full_size(held.object());
}

// Whether an old part is still there to take off: one that was has dropped away, its collider
// switched off, and a hand pointing at its place would point at an empty wall.
bool still_on(rt::Scene& scene, const char* part) {
    const rt::GameObject* o = scene.find(part);
    const auto* box = o ? o->get<rt::BoxCollider>() : nullptr;
    return box && box->live();
}

void screwdriver_row(Room&, KitchenDrag& held, int, bool press) {
    rt::Scene& scene = held.engine().scene();
    // Hand 1 points at the tap, hand 4 at the trap.
    show_pointer(scene, "handPointer1", press && still_on(scene, "dirtyitem2"));
    show_pointer(scene, "handPointer4", press && still_on(scene, "dirtyitem1"));
    if (press) upright_full_size(held.object());
}

void wrench_row(Room&, KitchenDrag& held, int, bool press) {
    show_pair(held, "handPointer1", "handPointer4", press);
    if (press) upright_full_size(held.object());
}

[[maybe_unused]] const bool rows = [] {
    add_kitchen_row<Sink>({.name = "sinkbottle", .apply = basin_tool_row});
    add_kitchen_row<Sink>({.name = "sinkfoam", .apply = basin_tool_row});
    add_kitchen_row<Sink>({.name = "sinkcloth", .apply = basin_tool_row});
    add_kitchen_row<Sink>({.name = "sinkscrew", .apply = screwdriver_row});
    add_kitchen_row<Sink>({.name = "sinkranch", .apply = wrench_row});
    return true;
}();

}  // namespace

}  // namespace game
