// Holding a stove tool brings it up to full size, stops its wobble and shows the hand over its
// stain; letting go puts it back down at a third of that size.
#include <string>

#include "interaction/kitchen_drag.h"
#include "interaction/kitchen_drag_rules.h"
#include "rooms/stove/stove.h"
#include "runtime/engine.h"

namespace game {

namespace {

constexpr float kRestScale = 0.33317f;

void tool_row(Room&, KitchenDrag& held, int n, bool press) {
    rt::GameObject& tool = held.object();
    rt::TweenSystem& tweens = held.engine().tweens();
    if (press) {
        tool.set_local_scale({1, 1, 0});
        tweens.stop(tool);
    } else {
        tool.set_local_scale({kRestScale, kRestScale, 0});
        tweens.resume(tool);
    }
    show_pointer(held.engine().scene(), "handPointer" + std::to_string(n), press);
}

[[maybe_unused]] const bool rows =
    add_kitchen_row<Stove>({.name = "tool", .count = Stove::kTools, .apply = tool_row});

}  // namespace

}  // namespace game
