// What holding a bathroom thing shows: the garbage hint while garbage is held, the hints of the
// running tool step's dirt whatever is held, and the tub's place while the tub is held. The tub
// snaps into its place when it comes near it.
#include "interaction/appearance.h"
#include "interaction/dg.h"
#include "interaction/dg_rules.h"
#include "interaction/hints.h"
#include "interaction/random_cue.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/bathroom_steps.h"
#include "runtime/engine.h"

namespace game {

namespace {

void bathroom_rows(Room& r, rt::GameObject& held, bool press) {
    Bathroom* room = &r.as<Bathroom>();
    rt::Engine& e = held.engine();
    if (held.tag() == "garbage") {
        if (press)
            e.tweens().stop(held);
        else
            e.tweens().resume(held);
        if (!room->items.empty()) show_child(room->items[0].get(), 0, press);
    }
    const int step = room->tools_counter;
    if (step >= 1 && step <= bathroom::kToolSteps)
        show_tagged_hints(e.scene(), room->respawns, bathroom::step_dirt(step), 0, press);
    if (held.name() == "tub") {
        if (rt::GameObject* arrow = room->tubarrow.get()) arrow->set_active(!press);
        set_alpha(e.scene().find("tubhint"), press ? 0.5f : 0);
    }
}

void snap_tub(Room& r, dg& held) {
    if (held.object().name() != "tub") return;
    rt::GameObject* tub = held.find("tub");
    rt::GameObject* place = held.find("tubhint");
    if (!tub || !place || !dg::near(tub->position(), place->position())) return;
    set_alpha(tub, 0);
    set_alpha(place, 1);
    show_child(place, 0, true);
    held.remove_drag();
    Bathroom& room = r.as<Bathroom>();
    held.destroy(room.tubarrow.get());
    room.enablebtn();
    random_sound(held.engine());
    success_burst(held.engine(), *place);
}

[[maybe_unused]] const bool rows = add_dg_rows<Bathroom>({.apply = bathroom_rows});
[[maybe_unused]] const bool snap = add_dg_snap<Bathroom>(snap_tub);

}  // namespace

}  // namespace game
