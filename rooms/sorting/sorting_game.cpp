/*
 * Watches how many toys the collector holds and moves the game on: checker, called after each
 * placed toy, starts the slide of mover at eight and ends the scene when all are in. The slide's
 * completion runs adddrags, which makes the second batch draggable.
 */
#include "rooms/sorting/sorting_game.h"

#include <string>

#include "effects/looping_effects.h"
#include "interaction/draggable.h"
#include "interaction/kitchen_drag.h"
#include "runtime/engine.h"
#include "shell/controller.h"

namespace game {

namespace {
// How many toys the collector holds when the batches change.
constexpr int kFirstBatch = 8;
}  // namespace

RT_REGISTER(minigame) {
    c.field("mover", &minigame::mover);
    c.field("checkit", &minigame::checkit);
    c.method("checker", &minigame::checker);
    c.method("adddrags", &minigame::adddrags);
    c.method("endscene", &minigame::endscene);
}

void minigame::start() {
    checkit = false;
}

void minigame::checker() {
    rt::GameObject* collector = find("checkminiobj");
    // Counting the collector's children means a toy has to be parented there before checker is
    // called.
    const int placed = collector ? collector->child_count() : 0;
    // True from the eighth toy on, so checkit keeps the ninth from starting the slide again.
    if (placed > kFirstBatch - 1 && !checkit) {
        if (mover)
            engine().tweens().move_to(*mover, {.x = 14.91f,
                                               .time = 2,
                                               .ease = rt::Ease::spring,
                                               .local = true,
                                               .on_complete = "adddrags",
                                               .on_complete_target = rt::ObjectHandle(&object())});
        checkit = true;
    }
    if (placed > kToys - 1) endscene();
}

void minigame::adddrags() {
    for (int n : kSecondBatch)
        make_draggable<KitchenDrag, myeffect>(find("gameitem" + std::to_string(n)));
}

void minigame::endscene() {
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

}  // namespace game
