// The new pipe pieces "hint1".."hint6" snap into their places "item1".."item6" when they come near.
#include <string>

#include "interaction/appearance.h"
#include "interaction/dg.h"
#include "interaction/dg_rules.h"
#include "interaction/random_cue.h"
#include "runtime/engine.h"

namespace game {

namespace {

void snap_pipe_pieces(dg& held) {
    for (int n = 1; n <= 6; ++n) {
        const std::string piece = "hint" + std::to_string(n);
        if (held.object().name() != piece) continue;
        rt::GameObject* moving = held.find(piece);
        rt::GameObject* place = held.find("item" + std::to_string(n));
        if (!moving || !place || !dg::near(moving->position(), place->position())) continue;
        set_alpha(moving, 0);
        set_alpha(place, 1);
        held.remove_drag();
        random_sound(held.engine());
    }
}

[[maybe_unused]] const bool snap = add_dg_snap(kPipeRank, snap_pipe_pieces);

}  // namespace

}  // namespace game
