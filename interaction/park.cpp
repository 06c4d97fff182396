#include "interaction/park.h"

#include "runtime/engine.h"

namespace game {

void drop_into(rt::Engine& e, rt::GameObject& item, rt::GameObject& bin, const DropInto& how) {
    e.tweens().stop(item);
    item.set_parent(&bin);
    item.set_local_position({0, how.local_y, 0});
    e.tweens().scale_to(item,
                        {.x = how.scale, .y = how.scale, .time = 1, .ease = rt::Ease::linear});
    e.tweens().rotate_to(item, {.z = -560, .time = 1, .ease = rt::Ease::linear});
    // The fall keeps x where it is now, over the bin: left out, x would be read only when the
    // tween begins, after whatever else moves the item this frame.
    e.tweens().move_to(
        item,
        {.x = item.position().x, .y = how.world_y, .time = 1, .ease = rt::Ease::easeOutBounce});
}

}  // namespace game
