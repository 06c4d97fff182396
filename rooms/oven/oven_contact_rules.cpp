// An oven tool that reaches one of its spots is taken out of the hand and parked on it, the
// spot's dirt goes, and so do the hands that pointed at the tool's spots; the room rocks the
// tool and sends it back. Each tool has its own two spots.
#include <string>

#include "interaction/kitchen_actions.h"
#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_contact_rules.h"
#include "interaction/kitchen_drag_rules.h"
#include "interaction/random_cue.h"
#include "rooms/oven/oven.h"
#include "runtime/engine.h"
#include "runtime/scene/math.h"

namespace game {

namespace {

// Where a tool is parked on each spot "col1".."col4", in the coordinates of the tool shelf.
constexpr rt::Vec2 kParked[] = {
    {6.68f, -0.11f}, {9.73f, -0.14f}, {6.07f, 2.39f}, {10.288f, 2.365f}};

// Spot N belongs to tool (N + 1) / 2; its hands are "p" + (2 * tool - 1) and "p" + (2 * tool).
template <int Spot>
void reach_spot(Room& room, KitchenCollision& tool, rt::GameObject& spot) {
    constexpr int kTool = (Spot + 1) / 2;
    take_over(tool, spot, TargetCollider::removed, kParked[Spot - 1]);
    hide_marker(spot, 0);
    // The tool is out of the hand for good, so its release will never hide the hands that its
    // press showed.
    rt::Scene& scene = tool.engine().scene();
    show_pointer(scene, "p" + std::to_string(2 * kTool - 1), false);
    show_pointer(scene, "p" + std::to_string(2 * kTool), false);
    Oven& oven = room.as<Oven>();
    if (kTool == 1)
        oven.back1(&tool.object());
    else
        oven.back2(&tool.object());
    random_cue(tool.engine(), spot);
}

[[maybe_unused]] const bool rules = [] {
    add_kitchen_enter_rule<Oven>({.me = "mytool1", .their_name = "col1", .act = reach_spot<1>});
    add_kitchen_enter_rule<Oven>({.me = "mytool1", .their_name = "col2", .act = reach_spot<2>});
    add_kitchen_enter_rule<Oven>({.me = "mytool2", .their_name = "col3", .act = reach_spot<3>});
    add_kitchen_enter_rule<Oven>({.me = "mytool2", .their_name = "col4", .act = reach_spot<4>});
    return true;
}();

}  // namespace

}  // namespace game
