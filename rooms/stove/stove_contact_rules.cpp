// A stove tool that reaches its stain is taken out of the hand, parked on the stain, and the
// stain goes, and so does the hand that pointed at it; the room rocks the tool. Only the last
// tool makes a sound.
#include <string>

#include "interaction/kitchen_actions.h"
#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_contact_rules.h"
#include "interaction/kitchen_drag_rules.h"
#include "interaction/random_cue.h"
#include "rooms/stove/stove.h"
#include "runtime/engine.h"
#include "runtime/scene/math.h"

namespace game {

namespace {

// Where each tool is parked, in the coordinates of its parent.
constexpr rt::Vec2 kParked[] = {{1.71f, 3.26f}, {-1.97f, 3.45f}, {-1.83f, 1.677f}};

template <int N>
void reach_spot(Room& room, KitchenCollision& tool, rt::GameObject& spot) {
    take_over(tool, spot, TargetCollider::removed, kParked[N - 1]);
    hide_marker(spot, 0);
    // The tool is out of the hand for good, so its release will never hide the hand that its
    // press showed over the stain.
    show_pointer(tool.engine().scene(), "handPointer" + std::to_string(N), false);
    room.as<Stove>().ani(&tool.object());
    if (N == Stove::kTools) random_sound(tool.engine());
}

[[maybe_unused]] const bool rules = [] {
    add_kitchen_enter_rule<Stove>({.me = "tool1", .their_name = "col1", .act = reach_spot<1>});
    add_kitchen_enter_rule<Stove>({.me = "tool2", .their_name = "col2", .act = reach_spot<2>});
    add_kitchen_enter_rule<Stove>({.me = "tool3", .their_name = "col3", .act = reach_spot<3>});
    return true;
}();

}  // namespace

}  // namespace game
