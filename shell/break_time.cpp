/*
 * Rests the game music on awake, then polls the break and the parents' panel in update until one
 * of them sends play back to the menu.
 */
#include "shell/break_time.h"

#include "runtime/engine.h"
#include "shell/family_settings.h"
#include "shell/grownup_gate.h"
#include "shell/parents_corner.h"
#include "shell/play_time.h"
#include "shell/scenes.h"

namespace game {

RT_REGISTER(BreakTime) {
    c.field("house", &BreakTime::house);
    c.method("parents", &BreakTime::parents);
}

void BreakTime::awake() {
    rest_game_music(engine(), true);
}

void BreakTime::parents() {
    rt::Engine& e = engine();
    // The gate may answer after this component is gone, so the callback checks a handle first.
    rt::Handle<BreakTime> self(this);
    GrownUpGate::ask(e, [&e, self] {
        if (!self) return;
        self->grown_up_came_ = ParentsCorner::open(e, self->house.get());
    });
}

void BreakTime::update() {
    rt::Engine& e = engine();
    // Keeps back_to_play from running again while its load is pending.
    if (e.pending_load()) return;
    rt::GameObject* panel = e.scene().find_any("parents");
    const bool panel_shows = panel && panel->active_in_hierarchy();
    if (grown_up_came_ && !panel_shows) return back_to_play();
    // A break that runs out under an open panel waits for the panel to close.
    if (!panel_shows && !in_break(e)) back_to_play();
}

void BreakTime::back_to_play() {
    end_break(engine());
    rest_game_music(engine(), false);
    engine().load_scene(kMenuScene);
}

}  // namespace game
