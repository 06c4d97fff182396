/*
 * Sets up the duster and its smudges at the start, then counts wiped smudges until the last one
 * ends the drag and calls the controller.
 */
#include "tests/test_room/window_room.h"

#include "effects/jellyeffect.h"
#include "interaction/dg.h"
#include "interaction/draggable.h"
#include "interaction/hints.h"
#include "runtime/engine.h"
#include "shell/controller.h"

namespace game::testing {

RT_REGISTER(WindowRoom) {
    c.field("wiped", &WindowRoom::wiped);
    c.field("respawns", &WindowRoom::respawns);
}

void WindowRoom::start() {
    wiped = 0;
    make_draggable<dg, jellyeffect>(find("duster"));
    enable_tagged_colliders(engine().scene(), respawns, "walldust");
}

void WindowRoom::smudge_wiped() {
    // With two smudges, only the call that makes the count exactly 2 goes on.
    if (++wiped != kSmudges) return;
    remove_drag<dg>(find("duster"));
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

}  // namespace game::testing
