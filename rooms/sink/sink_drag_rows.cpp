// What holding a sink tool shows: the bottle, the foam and the cloth point at the two spots in
// the basin; the screwdriver and the wrench at the tap and the trap. Each is held upright and at
// full size, whatever it rests at.
#include "interaction/kitchen_drag.h"
#include "interaction/kitchen_drag_rules.h"
#include "rooms/sink/sink.h"
#include "runtime/engine.h"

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

void fixing_tool_row(Room&, KitchenDrag& held, int, bool press) {
    show_pair(held, "handPointer1", "handPointer4", press);
    if (press) upright_full_size(held.object());
}

[[maybe_unused]] const bool rows = [] {
    add_kitchen_row<Sink>({.name = "sinkbottle", .apply = basin_tool_row});
    add_kitchen_row<Sink>({.name = "sinkfoam", .apply = basin_tool_row});
    add_kitchen_row<Sink>({.name = "sinkcloth", .apply = basin_tool_row});
    add_kitchen_row<Sink>({.name = "sinkscrew", .apply = fixing_tool_row});
    add_kitchen_row<Sink>({.name = "sinkranch", .apply = fixing_tool_row});
    return true;
}();

}  // namespace

}  // namespace game
