// What holding a toilet thing shows: the garbage hint while garbage is held, and the hints of the
// running tool step's dirt whatever is held.
#include "interaction/appearance.h"
#include "interaction/dg_rules.h"
#include "interaction/hints.h"
#include "rooms/toilet/commmode.h"
#include "rooms/toilet/toilet_steps.h"
#include "runtime/engine.h"

namespace game {

namespace {

void toilet_rows(Room& r, rt::GameObject& held, bool press) {
    Commmode* room = &r.as<Commmode>();
    rt::Engine& e = held.engine();
    if (held.tag() == "garbage") {
        // Stopped on release too: nothing resumes a garbage item's tweens here.
        e.tweens().stop(held);
        if (room->items.size() > 1) show_child(room->items[1].get(), 0, press);
    }
    if (const toilet::StepDirt* dirt = toilet::step_dirt(room->tools_counter))
        show_tagged_hints(e.scene(), room->respawns, dirt->tag, dirt->hint_child, press);
}

[[maybe_unused]] const bool rows = add_dg_rows<Commmode>({.apply = toilet_rows});

}  // namespace

}  // namespace game
