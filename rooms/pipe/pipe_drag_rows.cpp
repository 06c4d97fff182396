// What holding a pipe-room thing shows: the hint on every pipe while the wrench is held, and the
// place of a new piece, half seen, while that piece is held. The new pieces "hint1".."hint6"
// snap into their places "item1".."item6" when they come near, and the room counts each one.
#include <string>

#include "interaction/appearance.h"
#include "interaction/dg.h"
#include "interaction/dg_rules.h"
#include "interaction/hints.h"
#include "interaction/random_cue.h"
#include "rooms/pipe/pipe_collision.h"
#include "rooms/pipe/pipe_scene.h"
#include "runtime/engine.h"

namespace game {

namespace {

std::string numbered(const char* base, int n) {
    return base + std::to_string(n);
}

void pipe_rows(Room& r, rt::GameObject& held, bool press) {
    PipeScene* room = &r.as<PipeScene>();
    rt::Scene& scene = held.engine().scene();
    if (held.name() == "wrench")
        show_tagged_hints(scene, room->respawns, "pipes", PipeCollision::kHintChild, press);
    for (int n = 1; n <= PipeScene::kPipes; ++n)
        if (held.name() == numbered("hint", n))
            set_alpha(scene.find(numbered("item", n)), press ? 0.5f : 0);
}

void snap_pipe_pieces(Room& room, dg& held) {
    for (int n = 1; n <= PipeScene::kPipes; ++n) {
        const std::string piece = numbered("hint", n);
        if (held.object().name() != piece) continue;
        rt::GameObject* moving = held.find(piece);
        rt::GameObject* place = held.find(numbered("item", n));
        if (!moving || !place || !dg::near(moving->position(), place->position())) continue;
        set_alpha(moving, 0);
        set_alpha(place, 1);
        held.remove_drag();
        room.as<PipeScene>().check_fitting();
        random_sound(held.engine());
    }
}

[[maybe_unused]] const bool rows = add_dg_rows<PipeScene>({.apply = pipe_rows});
[[maybe_unused]] const bool snap = add_dg_snap<PipeScene>(snap_pipe_pieces);

}  // namespace

}  // namespace game
