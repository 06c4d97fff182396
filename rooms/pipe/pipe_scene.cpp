/*
 * Drives three stages as a chain: tweens and a timed call each name the method to run next, so a
 * stage goes on when its move ends. Between these links the chain rests until wrench_animation,
 * droppipe or check_fitting is called. The stages share one counter, which has to be back at 0
 * before the next stage counts; stopanimation and checkcounter do those resets. The sixth count of
 * each stage opens the way to the next, with endscene last.
 */
#include "rooms/pipe/pipe_scene.h"

#include <string>

#include "effects/jellyeffect.h"
#include "effects/looping_effects.h"
#include "interaction/dg.h"
#include "interaction/draggable.h"
#include "interaction/tap_button.h"
#include "runtime/engine.h"
#include "runtime/media/particle_system.h"
#include "runtime/physics/box_collider.h"
#include "shell/controller.h"

namespace game {

// Tween completions and invoke find their methods through these strings, so a name here has to
// match the one in on_complete or invoke.
RT_REGISTER(PipeScene) {
    c.field("respawns", &PipeScene::respawns);
    c.field("waterpar", &PipeScene::waterpar);
    c.field("counter", &PipeScene::counter);
    c.method("move_wrench", &PipeScene::move_wrench);
    c.method("wrenchdg", &PipeScene::wrenchdg);
    c.method("wrench_animation", &PipeScene::wrench_animation);
    c.method("stopanimation", &PipeScene::stopanimation);
    c.method("btnswork", &PipeScene::btnswork);
    c.method("droppipe", &PipeScene::droppipe);
    c.method("checkcounter", &PipeScene::checkcounter);
    c.method("popup_move", &PipeScene::popup_move);
    c.method("addpipesdrag", &PipeScene::addpipesdrag);
    c.method("check_fitting", &PipeScene::check_fitting);
    c.method("poupout", &PipeScene::poupout);
    c.method("endscene", &PipeScene::endscene);
}

namespace {

std::string numbered(const char* base, int n) {
    return base + std::to_string(n);
}

}  // namespace

void PipeScene::start() {
    counter = 0;
    move_wrench();
}

void PipeScene::move_wrench() {
    if (rt::GameObject* wrench = find("wrench"))
        engine().tweens().move_to(*wrench, {.x = kWrenchRestX,
                                            .y = kWrenchRestY,
                                            .time = 1,
                                            .ease = rt::Ease::spring,
                                            .on_complete = "wrenchdg",
                                            .on_complete_target = self()});
}

void PipeScene::wrenchdg() {
    rt::GameObject* wrench = find("wrench");
    make_draggable<dg, jellyeffect>(wrench);
    // The pipe contact switched it off, so that one touch repairs one pipe.
    if (auto* box = wrench ? wrench->get<rt::BoxCollider>() : nullptr) box->set_enabled(true);
}

void PipeScene::wrench_animation() {
    if (rt::GameObject* wrench = find("wrench")) {
        // Tilting to one side first lets the ping-pong swing between 30 and -30 around the upright
        // position.
        wrench->rotate({0, 0, kRockAngle});
        engine().tweens().rotate_to(*wrench, {.z = -kRockAngle,
                                              .time = 0.2f,
                                              .ease = rt::Ease::linear,
                                              .loop = rt::LoopType::PingPong});
    }
    // A ping-pong loop has no end of its own, so the stop comes from this timer: 3 seconds of
    // 0.2-second swings, about 15 of them.
    invoke("stopanimation", kRockSeconds);
}

void PipeScene::stopanimation() {
    rt::GameObject* wrench = find("wrench");
    if (wrench) {
        // The loop goes before the angle is reset, or its next step would turn the wrench away
        // from upright again.
        engine().tweens().remove_one(*wrench);
        wrench->set_local_euler({0, 0, 0});
    }
    if (rt::ParticleSystem* water = waterpar.get()) water->stop();
    // A repair counts when the rocking ends. The first five bring the wrench back for another
    // pipe; the sixth takes the counter to 6 and sends the wrench out.
    ++counter;
    if (counter < kPipes) {
        move_wrench();
        return;
    }
    if (wrench)
        engine().tweens().move_to(*wrench, {.x = kWrenchOutX,
                                            .time = 1,
                                            .ease = rt::Ease::easeInBack,
                                            .on_complete = "btnswork",
                                            .on_complete_target = self()});
    // Cleared at once, not in btnswork: the pipes become tappable when the move out completes, so
    // the tap count starts from 0.
    counter = 0;
}

void PipeScene::btnswork() {
    for (int n = 1; n <= kPipes; ++n) {
        rt::GameObject* pipe = find(numbered("pipe", n));
        if (!pipe) continue;
        enable_tap_button(pipe, true);
        // The wrench's contact switched it off; the tap button needs it to be pressed.
        if (auto* box = pipe->get<rt::BoxCollider>()) box->set_enabled(true);
        if (!pipe->get<jellyeffect>()) pipe->add<jellyeffect>();
    }
    // Rebuilt from the tag on each call, so a second call wouldn't list a pipe twice.
    respawns.clear();
    for (rt::GameObject* pipe : find_all_with_tag("pipes")) {
        respawns.emplace_back(pipe);
        // Each repaired pipe's hint was shrunk away by the wrench; every pipe shows it now.
        if (rt::GameObject* hint = pipe->child(2)) hint->set_local_scale({1, 1, 0});
    }
}

void PipeScene::droppipe(int num) {
    // Counted at the tap, not at the landing, which is why checkcounter can see 6 while pipes are
    // still falling.
    ++counter;
    rt::GameObject* pipe = find(numbered("pipe", num));
    if (!pipe) return;
    // Off at once, so a second tap on the falling pipe can't count it again.
    enable_tap_button(pipe, false);
    engine().tweens().move_to(*pipe, {.y = kPipeFallY,
                                      .time = 1,
                                      .ease = rt::Ease::easeInBack,
                                      .on_complete = "checkcounter",
                                      .on_complete_target = self()});
    pipe->add<LoopRotate>();
}

void PipeScene::checkcounter() {
    // Falls overlap when the child taps quickly: only the first to land after the sixth tap
    // brings the panel; the counter is 0 for the ones after it.
    if (counter != kPipes) return;
    popup_move();
    counter = 0;
}

void PipeScene::popup_move() {
    if (rt::GameObject* panel = find("popup"))
        engine().tweens().move_to(*panel, {.x = kPanelInX,
                                           .time = 1,
                                           .ease = rt::Ease::easeOutBack,
                                           .on_complete = "addpipesdrag",
                                           .on_complete_target = self()});
}

void PipeScene::addpipesdrag() {
    // The pieces to drag are the objects named hint1 to hint6, and they get their drag here once
    // the panel has arrived.
    for (int n = 1; n <= kPipes; ++n) add_drag<dg>(find(numbered("hint", n)));
}

void PipeScene::check_fitting() {
    // Starts from the 0 checkcounter left. The sixth piece finds placed_before at 5 and sends the
    // panel out; a seventh call would find 6 and only count.
    const int placed_before = counter;
    counter = placed_before + 1;
    if (placed_before == kPipes - 1) poupout();
}

void PipeScene::poupout() {
    if (rt::GameObject* panel = find("popup"))
        engine().tweens().move_to(*panel, {.x = kPanelOutX,
                                           .time = 1,
                                           .ease = rt::Ease::easeInBack,
                                           .on_complete = "endscene",
                                           .on_complete_target = self()});
}

void PipeScene::endscene() {
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

}  // namespace game
