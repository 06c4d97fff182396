/*
 * Runs the cafe as a chain of one-second slides, each naming the method to call when it completes.
 * Between slides the chain waits for the player: bucket contacts call check(), wiped dust calls
 * tool1moveout() or tool2out(), and placed items call checkchilds() or beltscenario(). The bucket
 * and wiping phases share one counter, so each must leave it at zero for the next. UI::level sets
 * how many things the buckets need and which last phase follows the second tool.
 */
#include "rooms/cafe/cafe.h"

#include <string>

#include "effects/jellyeffect.h"
#include "effects/looping_effects.h"
#include "interaction/draggable.h"
#include "interaction/hints.h"
#include "interaction/kitchen_drag.h"
#include "rooms/cafe/cafe_steps.h"
#include "runtime/engine.h"
#include "shell/controller.h"
#include "shell/ui.h"

namespace game {

// Static, so the value outlives a single Cafe; start() has to clear it or the belt would resume at
// a later item.
int Cafe::mycounter = 0;

// Slides name their follow-up by these strings, so a renamed method must be changed here and in
// every move() that mentions it.
RT_REGISTER(Cafe) {
    c.field("counter", &Cafe::counter);
    c.field("respawns", &Cafe::respawns);
    c.static_field("mycounter", &Cafe::mycounter);
    c.method("check", &Cafe::check);
    c.method("tool1", &Cafe::tool1);
    c.method("tool1dg", &Cafe::tool1dg);
    c.method("tool1moveout", &Cafe::tool1moveout);
    c.method("tool2move", &Cafe::tool2move);
    c.method("tool2dg", &Cafe::tool2dg);
    c.method("tool2out", &Cafe::tool2out);
    c.method("bucketmovesin", &Cafe::bucketmovesin);
    c.method("bucketitemsdg", &Cafe::bucketitemsdg);
    c.method("checkchilds", &Cafe::checkchilds);
    c.method("beltscenario", &Cafe::beltscenario);
    c.method("storeitemdg", &Cafe::storeitemdg);
    c.method("startbelt", &Cafe::startbelt);
    c.method("stopbelt", &Cafe::stopbelt);
    c.method("endscene", &Cafe::endscene);
}

void Cafe::start() {
    counter = 0;
    mycounter = 0;
}

// An empty x or y stays unset in the request. If the named object is missing no tween starts, so
// the follow-up never runs and the chain stops there.
void Cafe::move(const char* name, std::optional<float> x, std::optional<float> y, float delay,
                rt::Ease ease, const char* then) {
    if (rt::GameObject* o = find(name))
        engine().tweens().move_to(*o, {.x = x,
                                       .y = y,
                                       .time = 1,
                                       .delay = delay,
                                       .ease = ease,
                                       .on_complete = then,
                                       .on_complete_target = self()});
}

void Cafe::check() {
    ++counter;
    // Any other level never gets here: its count is 0 and the counter is past it at once.
    if (counter != cafe::bucket_things(UI::level)) return;
    // Both buckets leave together, but only the second names a follow-up, so tool1() runs once.
    move("cafebucket1", -9, {}, 1, rt::Ease::easeInBack, "");
    move("cafebucket2", 9, {}, 1, rt::Ease::easeInBack, "tool1");
    // The wiping phase counts with the same field by equality: left at 25 after level 7's buckets,
    // it would never meet the 4 floor spots.
    counter = 0;
}

void Cafe::tool1() {
    move("cafetool1", 2.97f, -1.38f, 0, rt::Ease::easeOutBack, "tool1dg");
}

void Cafe::make_tool_draggable(const char* tool, const char* dust_tag) {
    add_drag<KitchenDrag>(find(tool));
    enable_tagged_colliders(engine().scene(), respawns, dust_tag);
}

// Runs once for each wiped spot. With 4 spots the first three calls only count; the fourth sends
// the tool out and takes its drag controller away, so it cannot be picked up again as it leaves.
void Cafe::count_wiped(const char* tool, int spots, const char* then) {
    ++counter;
    if (counter != spots) return;
    move(tool, 8, {}, 0, rt::Ease::easeInBack, then);
    remove_drag<KitchenDrag>(find(tool));
    counter = 0;
}

void Cafe::tool1dg() {
    make_tool_draggable("cafetool1", "cafedust");
}

// Called for each floor spot wiped, not only when the tool is due to leave.
void Cafe::tool1moveout() {
    count_wiped("cafetool1", cafe::kFloorDust, "tool2move");
}

void Cafe::tool2move() {
    move("cafetool2", {}, -2.15f, 0, rt::Ease::easeOutBack, "tool2dg");
}

void Cafe::tool2dg() {
    make_tool_draggable("cafetool2", "cafetabledust");
}

void Cafe::tool2out() {
    count_wiped("cafetool2", cafe::kTableDust, "bucketmovesin");
}

// Level 7 must wait for the final bucket to arrive before its items can be dragged; level 8 has no
// bucket and starts the belt at once.
void Cafe::bucketmovesin() {
    if (UI::level == cafe::kFinalBucketLevel)
        move("cafebucketfinal", {}, -2.7f, 0, rt::Ease::spring, "bucketitemsdg");
    if (UI::level == cafe::kBeltLevel) {
        beltscenario();
        counter = 0;
    }
}

void Cafe::bucketitemsdg() {
    for (int n = 1; n <= cafe::kCafeItems; ++n)
        make_draggable<KitchenDrag, jellyeffect>(find("mycafeitem" + std::to_string(n)));
}

// Reads progress from the checker's children instead of a counter, so placing one item twice
// cannot count as two.
void Cafe::checkchilds() {
    rt::GameObject* checker = find("mychecker");
    if (checker && checker->child_count() >= cafe::kCafeItems)
        move("cafebucketfinal", 9, {}, 0, rt::Ease::easeInBack, "endscene");
}

// Called once to open the belt phase and again after each placed item. The first call brings
// mystore1; the call after the eighteenth item makes the counter 19, which is past kStoreItems,
// and ends the level.
void Cafe::beltscenario() {
    ++mycounter;
    if (mycounter > cafe::kStoreItems) {
        endscene();
        return;
    }
    startbelt();
    const std::string name = "mystore" + std::to_string(mycounter);
    // Bypasses move() because the completion has to hand this item to storeitemdg() as its
    // argument.
    if (rt::GameObject* item = find(name))
        engine().tweens().move_to(*item, {.x = -3.96f,
                                          .time = 1,
                                          .ease = rt::Ease::linear,
                                          .on_complete = "storeitemdg",
                                          .on_complete_target = self(),
                                          .on_complete_arg = rt::ObjectHandle(item)});
}

// The item becomes draggable only on arrival, and the belt stays stopped until its placing calls
// beltscenario() again.
void Cafe::storeitemdg(rt::GameObject* other) {
    make_draggable<KitchenDrag, ButtonEffect>(other);
    stopbelt();
}

// The lights are shown and hidden by scale alone; stopbelt() shrinks the same object to zero.
void Cafe::startbelt() {
    if (rt::GameObject* lights = find("belt1 (1)")) lights->set_local_scale({1, 1, 0});
}

void Cafe::stopbelt() {
    if (rt::GameObject* lights = find("belt1 (1)")) lights->set_local_scale({0, 0, 0});
}

void Cafe::endscene() {
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

}  // namespace game
