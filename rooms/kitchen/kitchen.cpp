/*
 * Takes the kitchen through garbage, materials, floor dust and items, one phase at a time. check()
 * counts what was done and, at the phase's target, slides the old prop away; the completions of
 * that slide and the next bring in the new prop and then make its things draggable.
 * sceneario_counter says which phase check() is counting for, and it advances as the old prop
 * starts to leave, before the new one arrives.
 */
#include "rooms/kitchen/kitchen.h"

#include <string>

#include "effects/jellyeffect.h"
#include "interaction/draggable.h"
#include "interaction/hints.h"
#include "interaction/kitchen_drag.h"
#include "rooms/kitchen/kitchen_steps.h"
#include "runtime/engine.h"
#include "shell/controller.h"

namespace game {

using namespace kitchen;

// The follow-up names given to slide() are these strings, so both must change together.
RT_REGISTER(Kitchen) {
    c.field("counter", &Kitchen::counter);
    c.field("sceneario_counter", &Kitchen::sceneario_counter);
    c.field("respawns", &Kitchen::respawns);
    c.method("check", &Kitchen::check);
    c.method("movebucket", &Kitchen::movebucket);
    c.method("materialsdg", &Kitchen::materialsdg);
    c.method("dustermove", &Kitchen::dustermove);
    c.method("clothdg", &Kitchen::clothdg);
    c.method("bucketagainmove", &Kitchen::bucketagainmove);
    c.method("itemsdg", &Kitchen::itemsdg);
    c.method("endscene", &Kitchen::endscene);
}

void Kitchen::start() {
    counter = 0;
    sceneario_counter = kGarbage;
}

// Moves along one axis only and leaves the other unset. With the object missing nothing is
// started, so the follow-up never comes and the phase chain halts.
void Kitchen::slide(const char* name, bool along_x, float to, float delay, rt::Ease ease,
                    const char* then) {
    rt::GameObject* o = find(name);
    if (!o) return;
    rt::TweenRequest r{.time = 1,
                       .delay = delay,
                       .ease = ease,
                       .on_complete = then,
                       .on_complete_target = rt::ObjectHandle(&object())};
    (along_x ? r.x : r.y) = to;
    engine().tweens().move_to(*o, r);
}

// Each call counts one finished thing for the current phase. The blocks stand in phase order and a
// finished phase falls through into the next, which is why the counter must be zeroed before each
// block ends.
void Kitchen::check() {
    ++counter;
    if (counter == kGarbageCount && sceneario_counter == kGarbage) {
        slide("dustbin", true, 9, 1, rt::Ease::easeInBack, "movebucket");
        counter = 0;
        sceneario_counter = kMaterials;
        return;
    }
    if (sceneario_counter == kMaterials) {
        if (counter != kMaterialCount) return;
        // After this the floor block below runs in the same call, finds the counter at 0 instead
        // of kDustCount and returns.
        sceneario_counter = kFloor;
        slide("bucket", false, -9, 1, rt::Ease::easeInBack, "dustermove");
        counter = 0;
    }
    if (sceneario_counter == kFloor) {
        if (counter != kDustCount) return;
        sceneario_counter = kItems;
        // Even while it is held: the cloth stays where the finger left it and slides away.
        remove_drag<KitchenDrag>(find("cloth"));
        slide("cloth", true, 9, 0, rt::Ease::easeInBack, "bucketagainmove");
        counter = 0;
    }
    if (sceneario_counter == kItems) {
        // The last phase goes by the checker's children, not by the counter. The call that
        // finishes the floor also gets here, normally with too few items to end the scene.
        rt::GameObject* checker = find("checker");
        if (checker && checker->child_count() >= kItemCount)
            slide("bucket2", true, -9, 0, rt::Ease::easeInBack, "endscene");
    }
}

// The same bucket serves twice: it rises to -2.44 here, and check() later sends it down to -9 once
// the materials are in.
void Kitchen::movebucket() {
    slide("bucket", false, -2.44f, 1, rt::Ease::easeOutBack, "materialsdg");
}

// Names run from 1, so base "item" gives item1, item2 and so on up to count.
void Kitchen::make_family_draggable(const char* base, int count) {
    for (int n = 1; n <= count; ++n)
        make_draggable<KitchenDrag, jellyeffect>(find(base + std::to_string(n)));
}

void Kitchen::materialsdg() {
    make_family_draggable("material", kMaterialCount);
}

void Kitchen::dustermove() {
    slide("cloth", true, 3.3f, 1, rt::Ease::spring, "clothdg");
}

// Runs when the cloth has arrived, so the dust is made touchable together with the cloth that
// wipes it.
void Kitchen::clothdg() {
    make_draggable<KitchenDrag, jellyeffect>(find("cloth"));
    enable_tagged_colliders(engine().scene(), respawns, "dustfloor");
}

// A different object from the materials bucket, entering from the side; items stay fixed until it
// has arrived.
void Kitchen::bucketagainmove() {
    slide("bucket2", true, -0.22f, 0, rt::Ease::easeOutBack, "itemsdg");
}

void Kitchen::itemsdg() {
    make_family_draggable("item", kItemCount);
}

void Kitchen::endscene() {
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

}  // namespace game
