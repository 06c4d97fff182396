#include "rooms/sink/sink.h"

#include <string>

#include "effects/looping_effects.h"
#include "interaction/appearance.h"
#include "interaction/draggable.h"
#include "interaction/kitchen_drag.h"
#include "interaction/tap_button.h"
#include "rooms/sink/sink_steps.h"
#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "shell/controller.h"

namespace game {

using namespace sink;

int Sink::mycounter = 0;

RT_REGISTER(Sink) {
    c.static_field("mycounter", &Sink::mycounter);
    c.field("counter", &Sink::counter);
    c.method("checkbottle", &Sink::checkbottle);
    c.method("adddg", &Sink::adddg);
    c.method("foamdg", &Sink::foamdg);
    c.method("checkfoam", &Sink::checkfoam);
    c.method("clothdg", &Sink::clothdg);
    c.method("checkcloth", &Sink::checkcloth);
    c.method("screwdg", &Sink::screwdg);
    c.method("checkscrew", &Sink::checkscrew);
    c.method("addscrewdg", &Sink::addscrewdg);
    c.method("sinkbuttonstrue", &Sink::sinkbuttonstrue);
    c.method("myfun", &Sink::myfun);
    c.method("ranchani", &Sink::ranchani);
    c.method("stopani", &Sink::stopani);
    c.method("adddragain", &Sink::adddragain);
    c.method("endscene", &Sink::endscene);
    c.method("itemsOut", &Sink::itemsOut);
}

namespace {

void set_trigger(rt::GameObject* o) {
    if (auto* box = o ? o->get<rt::BoxCollider>() : nullptr) box->trigger = true;
}

void enable_collider(rt::GameObject* o) {
    if (auto* box = o ? o->get<rt::BoxCollider>() : nullptr) box->set_enabled(true);
}

// A fresh wobble each time: the one from its last turn was stopped with its other tweens.
void make_wobbling_tool(rt::GameObject* o) {
    if (!o) return;
    add_drag<KitchenDrag>(o);
    o->add<ButtonEffect>();
}

void set_flat_scale(rt::GameObject* o, float s) {
    if (o) o->set_local_scale({s, s, 0});
}

}  // namespace

void Sink::start() {
    // Class-wide, so it would still hold the last visit's count.
    mycounter = 0;
}

void Sink::move(rt::GameObject* o, rt::TweenRequest r, const char* then) {
    if (!o) return;
    r.time = 1;
    if (then) {
        r.on_complete = then;
        r.on_complete_target = rt::ObjectHandle(&object());
    }
    engine().tweens().move_to(*o, r);
}

void Sink::shrink(rt::GameObject* o, float to) {
    if (o) engine().tweens().scale_to(*o, {.x = to, .y = to, .time = 1, .ease = rt::Ease::linear});
}

void Sink::send_home(const char* name, rt::Vec2 home, float scale, const char* then) {
    rt::GameObject* tool = find(name);
    move(tool, {.x = home.x, .y = home.y, .ease = rt::Ease::linear, .local = true}, then);
    shrink(tool, scale);
}

void Sink::send_out(const char* name, const char* then) {
    move(find(name), {.x = kExitX, .ease = rt::Ease::easeInBack}, then);
}

void Sink::checkbottle() {
    const int before = counter++;
    if (before == 0) send_home("sinkbottle", kBottleHome, kBottleHomeScale, "adddg");
    if (counter == kSpots) send_out("sinkbottle", "foamdg");
}

void Sink::adddg() {
    rt::GameObject* bottle = find("sinkbottle");
    add_drag<KitchenDrag>(bottle);
    set_trigger(bottle);
    set_flat_scale(bottle, 1);
}

void Sink::make_rubbing_tool(const char* name) {
    rt::GameObject* tool = find(name);
    add_drag<KitchenDrag>(tool);
    set_trigger(tool);
    set_alpha(tool, 1);
}

void Sink::foamdg() {
    make_rubbing_tool("sinkfoam");
    // The bottle's press showed these, and its release never came.
    for (const char* pointer : {"handPointer2", "handPointer3"}) {
        set_flat_scale(find(pointer), 1);
        show_sprite(find(pointer), false);
    }
    // The bottle's touches switched the spots off.
    enable_collider(find("dust1"));
    enable_collider(find("dust2"));
    counter = 0;
}

void Sink::checkfoam() {
    if (counter++ != kSpots - 1) return;
    send_out("sinkfoam", "clothdg");
    // Even while it is held: the foam stays where the finger left it and slides away.
    remove_drag<KitchenDrag>(find("sinkfoam"));
    counter = 0;
}

void Sink::clothdg() {
    make_rubbing_tool("sinkcloth");
    set_flat_scale(find("handPointer2"), 1);
    set_flat_scale(find("handPointer3"), 1);
    // The foam's completions switched the spots off.
    enable_collider(find("dust1"));
    enable_collider(find("dust2"));
    show_sprite(find("handPointer2"), false);
    show_sprite(find("handPointer3"), false);
}

void Sink::checkcloth() {
    // The count stays at two until the screwdriver starts its stage.
    if (counter++ != kSpots - 1) return;
    send_out("sinkcloth", "screwdg");
    remove_drag<KitchenDrag>(find("sinkcloth"));
}

void Sink::screwdg() {
    // The cloth may have been taken out of the hand, so its release never hid these.
    show_sprite(find("handPointer2"), false);
    show_sprite(find("handPointer3"), false);
    // Its own collider, as it was made, is the one that meets the old parts.
    rt::GameObject* screw = find("sinkscrew");
    add_drag<KitchenDrag>(screw);
    set_alpha(screw, 1);
    counter = 0;
}

void Sink::checkscrew() {
    const int before = counter++;
    if (before == 0) {
        send_home("sinkscrew", kScrewHome, kScrewHomeScale, "addscrewdg");
        if (rt::GameObject* screw = find("sinkscrew"))
            engine().tweens().rotate_to(*screw, {.z = 0, .time = 1, .ease = rt::Ease::linear});
    }
    if (counter == kItems) send_out("sinkscrew", "sinkbuttonstrue");
}

void Sink::addscrewdg() {
    rt::GameObject* screw = find("sinkscrew");
    add_drag<KitchenDrag>(screw);
    set_trigger(screw);
}

void Sink::sinkbuttonstrue() {
    counter = 0;
    // The screwdriver's last press was never released: its hands go with it.
    show_sprite(find("handPointer1"), false);
    show_sprite(find("handPointer4"), false);
    for (int n = 1; n <= kButtons; ++n) {
        rt::GameObject* button = find("mybtn" + std::to_string(n));
        enable_tap_button(button, true);
        set_alpha(button, 1);
        if (button) button->add<ButtonEffect>();
    }
    // Nothing else shows the hands over the buttons; they go again once both are tapped.
    show_sprite(find("handPointer6"), true);
    show_sprite(find("handPointer7"), true);
}

void Sink::myfun(int num) {
    ++counter;
    const std::string n = std::to_string(num);
    if (rt::GameObject* button = find("mybtn" + n)) {
        engine().tweens().stop(*button);
        enable_tap_button(button, false);
        set_alpha(button, 0.5f);
    }
    if (rt::GameObject* fresh = find("original" + n))
        engine().tweens().scale_to(*fresh, {.x = 1, .y = 1, .time = 1, .ease = rt::Ease::spring});
    if (counter != kButtons) return;
    rt::GameObject* wrench = find("sinkranch");
    make_wobbling_tool(wrench);
    set_alpha(wrench, 1);
    enable_collider(find("screwobj1"));
    enable_collider(find("screwobj2"));
    enable_collider(wrench);
    for (const char* pointer : {"handPointer6", "handPointer7"}) {
        show_sprite(find(pointer), false);
        set_flat_scale(find(pointer), 1);
    }
    counter = 0;
}

void Sink::ranchani() {
    if (rt::GameObject* wrench = find("sinkranch"))
        engine().tweens().rotate_to(*wrench, {.z = kWrenchRockAngle,
                                              .time = kWrenchRockLeg,
                                              .ease = rt::Ease::linear,
                                              .loop = rt::LoopType::PingPong});
    invoke("stopani", kWrenchRockSeconds);
}

void Sink::stopani() {
    ++mycounter;
    if (mycounter != 1 && mycounter != kScrews) return;
    rt::GameObject* wrench = find("sinkranch");
    if (!wrench) return;
    engine().tweens().stop(*wrench);
    wrench->set_local_euler({0, 0, 0});
    // It was taken out of the hand on the screw; the hands it showed go as it leaves.
    show_sprite(find("handPointer1"), false);
    show_sprite(find("handPointer4"), false);
    if (mycounter == 1)
        send_home("sinkranch", kWrenchHome, kWrenchHomeScale, "adddragain");
    else
        move(wrench, {.x = kWrenchExitLocalX, .ease = rt::Ease::linear, .local = true}, "endscene");
}

void Sink::adddragain() {
    rt::GameObject* wrench = find("sinkranch");
    make_wobbling_tool(wrench);
    set_trigger(wrench);
}

void Sink::endscene() {
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

void Sink::itemsOut(rt::GameObject* outobj) {
    if (outobj)
        move(outobj, {.x = kExitX, .ease = rt::Ease::easeInBack, .on_complete = ""}, nullptr);
}

}  // namespace game
