// Holding an oven tool brings it up to full size, holds its wobble still and shows the hands
// over its two spots; letting go puts it back at half size and lets it wobble again. The second
// tool is also held upright.
#include <string>

#include "interaction/kitchen_drag.h"
#include "interaction/kitchen_drag_rules.h"
#include "rooms/oven/oven.h"
#include "runtime/engine.h"

namespace game {

namespace {

constexpr float kReleasedScale = 0.5013385f;

void tool_row(Room&, KitchenDrag& held, int n, bool press) {
    rt::GameObject& tool = held.object();
    rt::TweenSystem& tweens = held.engine().tweens();
    if (press) {
        tool.set_local_scale({1, 1, 1});
        tweens.pause(tool);
        if (n == 2) tool.set_local_euler({0, 0, 0});
    } else {
        tool.set_local_scale({kReleasedScale, kReleasedScale, kReleasedScale});
        tweens.resume(tool);
    }
    rt::Scene& scene = held.engine().scene();
    show_pointer(scene, "p" + std::to_string(2 * n - 1), press);
    show_pointer(scene, "p" + std::to_string(2 * n), press);
}

[[maybe_unused]] const bool rows =
    add_kitchen_row<Oven>({.name = "mytool", .count = Oven::kTools, .apply = tool_row});

}  // namespace

}  // namespace game
