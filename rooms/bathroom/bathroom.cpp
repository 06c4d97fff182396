/*
 * Runs the level as a chain in which each finished tween calls the next method by name.
 * check_garbage() counts cleaned things and sends the step's item away, dustermove() moves to the
 * next step and drops in its tool or the tub, and adddrag() or addtubdrag() lets the player hold
 * it. Once the tub has snapped into place, enablebtn() opens the tap, and startwater(),
 * stopwater() and wormstrue() lead on to worm(). The cleaning steps and the worms share counter,
 * so it must be back at zero before each begins.
 */
#include "rooms/bathroom/bathroom.h"

#include <string>

#include "effects/jellyeffect.h"
#include "interaction/dg.h"
#include "interaction/draggable.h"
#include "interaction/hints.h"
#include "interaction/random_cue.h"
#include "interaction/tap_button.h"
#include "rooms/bathroom/bathroom_steps.h"
#include "runtime/engine.h"
#include "runtime/media/particle_system.h"
#include "runtime/physics/box_collider.h"
#include "shell/controller.h"

namespace game {

using bathroom::kWorms;

RT_REGISTER(Bathroom) {
    c.field("items", &Bathroom::items);
    c.field("counter", &Bathroom::counter);
    c.field("tools", &Bathroom::tools);
    c.field("tools_counter", &Bathroom::tools_counter);
    c.field("respawns", &Bathroom::respawns);
    c.field("tap", &Bathroom::tap);
    c.field("water", &Bathroom::water);
    c.field("tubarrow", &Bathroom::tubarrow);
    c.field("taparrow", &Bathroom::taparrow);
    c.method("check_garbage", &Bathroom::check_garbage);
    c.method("dustermove", &Bathroom::dustermove);
    c.method("adddrag", &Bathroom::adddrag);
    c.method("addtubdrag", &Bathroom::addtubdrag);
    c.method("enablebtn", &Bathroom::enablebtn);
    c.method("startwater", &Bathroom::startwater);
    c.method("stopwater", &Bathroom::stopwater);
    c.method("wormstrue", &Bathroom::wormstrue);
    c.method("worm", &Bathroom::worm);
}

int Bathroom::step_count(int step) {
    return bathroom::step_count(step);
}

void Bathroom::start() {
    counter = 0;
    tools_counter = 0;
}

void Bathroom::check_garbage(rt::GameObject* obj) {
    ++counter;
    if (counter != step_count(tools_counter)) return;  // equality: each step ends exactly once
    // Each step needs a live entry here: without one no tween starts, nothing calls dustermove(),
    // and the room stays at this step.
    rt::GameObject* leaving =
        tools_counter < static_cast<int>(items.size()) ? items[tools_counter].get() : nullptr;
    rt::TweenSystem& tweens = engine().tweens();
    // After the garbage step the one-second delay matches the fall in drop_into(), so the last
    // item lands before items[0] leaves. Later steps leave at once, with any running tween stopped
    // first.
    if (leaving) {
        if (tools_counter > 0) tweens.stop(*leaving);
        tweens.move_to(*leaving, {.x = 9,
                                  .time = 1,
                                  .delay = tools_counter == 0 ? 1.0f : 0.0f,
                                  .ease = rt::Ease::easeInBack,
                                  .on_complete = "dustermove",
                                  .on_complete_target = rt::ObjectHandle(&object())});
    }
    // tools_counter still holds the step just finished, because dustermove() raises it only when
    // the tween completes; the choice below depends on that.
    counter = 0;
    // The garbage item itself, or the tool whose collider child did the cleaning.
    remove_drag<dg>(tools_counter <= 1 ? obj : (obj ? obj->parent() : nullptr));
}

void Bathroom::dustermove() {
    // Raised first, so everything below speaks of the new step: from 0 it becomes 1 and tools[1]
    // drops in, and past kToolSteps the tub comes instead.
    ++tools_counter;
    rt::TweenSystem& tweens = engine().tweens();
    const rt::ObjectHandle self(&object());
    if (tools_counter > bathroom::kToolSteps) {
        if (rt::GameObject* tub = find("tub"))
            tweens.move_to(*tub, {.y = bathroom::kTubLandingY,
                                  .time = 1,
                                  .ease = rt::Ease::easeOutBounce,
                                  .on_complete = "addtubdrag",
                                  .on_complete_target = self});
        return;
    }
    if (tools_counter >= static_cast<int>(tools.size())) return;
    rt::GameObject* tool = tools[tools_counter].get();
    if (!tool) return;
    tweens.move_to(*tool, {.y = -0.6f,
                           .time = 1,
                           .ease = rt::Ease::easeOutBounce,
                           .on_complete = "adddrag",
                           .on_complete_target = self,
                           .on_complete_arg = rt::ObjectHandle(tool)});
}

void Bathroom::adddrag(rt::GameObject* obj) {
    make_draggable<dg, jellyeffect>(obj);
    if (tools_counter < 1 || tools_counter > bathroom::kToolSteps) return;
    // The dirt's colliders are switched on only now that its tool has landed and can be held. The
    // check above keeps step_dirt() to the tool steps.
    enable_tagged_colliders(engine().scene(), respawns, bathroom::step_dirt(tools_counter));
}

void Bathroom::addtubdrag() {
    add_drag<dg>(find("tub"));
    if (tubarrow) tubarrow->set_active(true);
}

// Called by snap_tub() when the tub reaches its place.
void Bathroom::enablebtn() {
    if (tap) tap->set_enabled(true);
    if (taparrow) taparrow->set_active(true);
}

void Bathroom::startwater() {
    // Switched off first, so that a second tap cannot start the six-second fill again.
    if (tap) tap->set_enabled(false);
    if (taparrow) taparrow->set_active(false);
    if (water)
        engine().tweens().scale_to(*water, {.x = 1,
                                            .y = 1,
                                            .time = 6,
                                            .ease = rt::Ease::spring,
                                            .on_complete = "stopwater",
                                            .on_complete_target = rt::ObjectHandle(&object())});
    if (rt::GameObject* par = find("waterpar"))
        if (auto* p = par->get<rt::ParticleSystem>()) p->play();
}

void Bathroom::stopwater() {
    // worm() counts from zero with the same field the cleaning steps used.
    counter = 0;
    for (int i = 1; i <= kWorms; ++i)
        if (rt::GameObject* w = find("worm" + std::to_string(i)))
            engine().tweens().scale_to(*w, {.x = 1,
                                            .y = 1,
                                            .time = 1,
                                            .ease = rt::Ease::spring,
                                            .on_complete = "wormstrue",
                                            .on_complete_target = rt::ObjectHandle(&object())});
    if (rt::GameObject* par = find("waterpar"))
        if (auto* p = par->get<rt::ParticleSystem>()) p->stop();
}

// Every worm's tween calls this as it completes, and each call covers all the worms, so the work
// must bear repeating: four growing worms mean four passes. A worm that is gone or has no collider
// is skipped.
void Bathroom::wormstrue() {
    for (int i = 1; i <= kWorms; ++i) {
        rt::GameObject* w = find("worm" + std::to_string(i));
        auto* box = w ? w->get<rt::BoxCollider>() : nullptr;
        if (!box) continue;
        // A fresh collider, sized like the old one, now that the worm has grown.
        const rt::BoxShape old = box->shape();
        // The shape was copied beforehand because box must not be used after this.
        w->remove(box);
        w->add<rt::BoxCollider>()->set_shape(old);
        if (auto* button = w->get<TapButton>()) button->set_enabled(true);
    }
}

void Bathroom::worm(int num) {
    rt::GameObject* w = find("worm" + std::to_string(num));
    // The burst takes its position from the worm, so it has to come before destroy().
    if (w) success_burst(engine(), *w);
    destroy(w);
    ++counter;
    // Equality lets only the last worm's tap move the host on; a further call would count past
    // kWorms and do nothing here.
    if (counter != kWorms) return;
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

}  // namespace game
