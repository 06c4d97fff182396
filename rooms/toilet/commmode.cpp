/*
 * Runs the toilet level as one chain of steps, where each slide or scale tween names the method to
 * call when it ends. Between tweens the chain waits for the child: the contact rules call
 * check_garbage, Spray and the check methods, which count finished work and start the next tween
 * once the count is full. The same counter serves the garbage, spray, brush, wiper and cloth
 * steps, so it has to be back at zero before each of them begins. The drag rows and the built-in
 * player read tools_counter to learn the running step, and the drag rows take the dirt whose hints
 * they show from respawns.
 */
#include "rooms/toilet/commmode.h"

#include "effects/jellyeffect.h"
#include "effects/looping_effects.h"
#include "interaction/appearance.h"
#include "interaction/dg.h"
#include "interaction/draggable.h"
#include "interaction/hints.h"
#include "interaction/tap_button.h"
#include "runtime/engine.h"
#include "runtime/media/particle_system.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "shell/controller.h"

namespace game {

// Tweens find their follow-up by the text in on_complete, and each name used for that in this room
// is registered here. Renaming a method means changing its string in both places.
RT_REGISTER(Commmode) {
    c.field("items", &Commmode::items);
    c.field("counter", &Commmode::counter);
    c.field("tools_counter", &Commmode::tools_counter);
    c.field("respawns", &Commmode::respawns);
    c.field("pump_counter", &Commmode::pump_counter);
    c.field("pmp_sprite1", &Commmode::pmp_sprite1);
    c.field("pmp_sprite2", &Commmode::pmp_sprite2);
    c.field("my_tissues", &Commmode::my_tissues);
    c.field("bar", &Commmode::bar);
    c.field("tissuepointer", &Commmode::tissuepointer);
    c.method("check_garbage", &Commmode::check_garbage);
    c.method("shampoomove", &Commmode::shampoomove);
    c.method("shampoodrag", &Commmode::shampoodrag);
    c.method("Spray", &Commmode::Spray);
    c.method("Brushmove", &Commmode::Brushmove);
    c.method("brushDg", &Commmode::brushDg);
    c.method("checkbrush", &Commmode::checkbrush);
    c.method("wipermove", &Commmode::wipermove);
    c.method("wiperdg", &Commmode::wiperdg);
    c.method("check_wiper", &Commmode::check_wiper);
    c.method("cloth_move", &Commmode::cloth_move);
    c.method("clothdg", &Commmode::clothdg);
    c.method("check_cloth", &Commmode::check_cloth);
    c.method("pumpmove", &Commmode::pumpmove);
    c.method("pumpbtntrue", &Commmode::pumpbtntrue);
    c.method("pump", &Commmode::pump);
    c.method("pump2", &Commmode::pump2);
    c.method("tissuebtn", &Commmode::tissuebtn);
    c.method("tissuebar", &Commmode::tissuebar);
    c.method("selecttissue", &Commmode::selecttissue);
    c.method("backscale", &Commmode::backscale);
    c.method("end", &Commmode::end);
}

// The steps compare their counts with exact totals, so a count that began above zero would end its
// step early or miss the total.
void Commmode::start() {
    pump_counter = 0;
    counter = 0;
    tools_counter = 0;
}

// Called by the bin's contact rule once an item has been parked. The eighth item starts the
// shampoo step, and the tools_counter test keeps a later call from starting it twice.
void Commmode::check_garbage(rt::GameObject*) {
    ++counter;
    if (counter != kGarbage || tools_counter != 0) return;
    // The one-second delay leaves the last item time to settle before items[1] slides out; the
    // shampoo comes in only after that slide.
    if (items.size() > 1 && items[1])
        engine().tweens().move_to(*items[1], {.x = 9,
                                              .time = 1,
                                              .delay = 1,
                                              .ease = rt::Ease::easeInBack,
                                              .on_complete = "shampoomove",
                                              .on_complete_target = self()});
    // Reset here and not in shampoomove, which runs again after every spray and would wipe the
    // spray count each time.
    counter = 0;
    tools_counter = 1;
}

// Used both for the first entrance and for the return from a sprayed spot, since the target is an
// absolute position.
void Commmode::shampoomove() {
    if (rt::GameObject* shampoo = find("shampoo"))
        engine().tweens().move_to(*shampoo, {.x = 4.96f,
                                             .time = 1,
                                             .ease = rt::Ease::easeOutBack,
                                             .on_complete = "shampoodrag",
                                             .on_complete_target = self()});
}

// Each arrival adds one to counter: 1 on the entrance, then 2, 3 and 4 after the first three
// sprays. After the fourth spray it reaches 5, which is above kSprays, so the shampoo leaves and
// the brush is sent for.
void Commmode::shampoodrag() {
    ++counter;
    rt::GameObject* shampoo = find("shampoo");
    // Made draggable on arrival and after each of the four sprays; the fifth time it leaves.
    if (counter > kSprays) {
        if (shampoo)
            engine().tweens().move_to(*shampoo, {.x = 10,
                                                 .time = 1,
                                                 .ease = rt::Ease::easeInBack,
                                                 .on_complete = "Brushmove",
                                                 .on_complete_target = self()});
        return;
    }
    if (shampoo) {
        add_drag<dg>(shampoo);
        // The spray switched it off so that one touch sprays one spot.
        if (auto* box = shampoo->get<rt::BoxCollider>()) box->set_enabled(true);
        // The spray rule removes the drag controller but leaves the jelly effect on, so from the
        // second arrival the effect is already there and must not be added again.
        if (!shampoo->get<jellyeffect>()) shampoo->add<jellyeffect>();
    }
    if (tools_counter != 1) return;
    // Rebuilt from scratch because this runs once per arrival; appending would list the same spots
    // again each time.
    respawns.clear();
    for (rt::GameObject* spot : find_all_with_tag("dirtbubbles")) {
        respawns.emplace_back(spot);
        // A sprayed spot has no collider left, so it cannot be sprayed again.
        if (auto* box = spot->get<rt::BoxCollider>()) box->set_enabled(true);
    }
}

// By now the contact rule has placed the shampoo beside the spot and taken its drag controller and
// collider out of use. The foam's growth doubles as the timer: when it ends after one second,
// shampoomove brings the shampoo back.
void Commmode::Spray(rt::GameObject* other_obj) {
    if (rt::GameObject* par = find("shampoopar"))
        if (auto* p = par->get<rt::ParticleSystem>()) p->play();
    rt::GameObject* foam = other_obj ? other_obj->child(0) : nullptr;
    if (foam)
        engine().tweens().scale_to(*foam, {.x = 1,
                                           .y = 1,
                                           .time = 1,
                                           .ease = rt::Ease::linear,
                                           .on_complete = "shampoomove",
                                           .on_complete_target = self()});
}

void Commmode::Brushmove() {
    if (rt::GameObject* brush = find("brush"))
        engine().tweens().move_to(*brush, {.x = 4.42f,
                                           .time = 1,
                                           .ease = rt::Ease::spring,
                                           .on_complete = "brushDg",
                                           .on_complete_target = self()});
}

// Prepares the sprayed spots for a second use, now as dirt to scrub. tools_counter stays at 1, so
// the brush shares the shampoo's step and its hints.
void Commmode::brushDg() {
    make_draggable<dg, jellyeffect>(find("brush"));
    respawns.clear();
    for (rt::GameObject* spot : find_all_with_tag("dirtbubbles")) {
        respawns.emplace_back(spot);
        // The spray took the spot's collider; the brush needs a new one to scrub it.
        if (!spot->get<rt::BoxCollider>()) {
            auto* box = spot->add<rt::BoxCollider>();
            if (auto* s = spot->get<rt::SpriteRenderer>()) box->size = {s->size.x, s->size.y, 0.2f};
        }
        // The spray rule shrank this hint to nothing, so it needs its full size back before
        // holding the brush can show it.
        if (rt::GameObject* hint = spot->child(1)) {
            hint->set_local_scale({1, 1, 0});
            hint->set_active(true);
        }
    }
    // The shampoo left the counter at 5. Without this reset the first scrub would make it 6, and
    // checkbrush would never meet kSpots.
    counter = 0;
}

// Ends a tool's step. The drag controller comes off held, while the object that slides away is
// looked up by name, so both must be the same tool. next must be a registered method name.
void Commmode::send_away(const std::string& tool, rt::GameObject* held, const std::string& next) {
    remove_drag<dg>(held);
    if (rt::GameObject* o = find(tool))
        engine().tweens().move_to(*o, {.x = -9,
                                       .time = 1,
                                       .ease = rt::Ease::easeInBack,
                                       .on_complete = next,
                                       .on_complete_target = self()});
    counter = 0;
}

// Reported by the rub rule for each scrubbed spot. The fourth report sends the brush off, and
// send_away clears the count for the wiper.
void Commmode::checkbrush(rt::GameObject* mybrush) {
    ++counter;
    if (counter == kSpots) send_away("brush", mybrush, "wipermove");
}

// Shared by the wiper and the cloth. The brush has its own version because its spots lost their
// colliders to the spray and need new ones.
void Commmode::make_tool_draggable(const std::string& tool, const std::string& dirt_tag) {
    make_draggable<dg, jellyeffect>(find(tool));
    enable_tagged_colliders(engine().scene(), respawns, dirt_tag);
}

void Commmode::wipermove() {
    if (rt::GameObject* wiper = find("wiper"))
        engine().tweens().move_to(*wiper, {.y = 0.25f,
                                           .time = 1,
                                           .ease = rt::Ease::easeOutBounce,
                                           .on_complete = "wiperdg",
                                           .on_complete_target = self()});
}

// The step number changes when the wiper lands, not when the brush leaves, so until then the drag
// rows and the player still treat step 1 as running.
void Commmode::wiperdg() {
    tools_counter = 2;
    make_tool_draggable("wiper", "floorwater");
}

// The rub is made by the wiper's collider child, but the rule passes its parent, so the drag
// controller is taken from the wiper itself.
void Commmode::check_wiper(rt::GameObject* mybrush) {
    ++counter;
    if (counter == kPuddles) send_away("wiper", mybrush, "cloth_move");
}

void Commmode::cloth_move() {
    if (rt::GameObject* cloth = find("cloth"))
        engine().tweens().move_to(*cloth, {.y = -2.93f,
                                           .time = 1,
                                           .ease = rt::Ease::easeOutBack,
                                           .on_complete = "clothdg",
                                           .on_complete_target = self()});
}

// Step 3 is the last value: it stays through the pump and the tissue choice, which the built-in
// player tells apart by what can be dragged or tapped.
void Commmode::clothdg() {
    tools_counter = 3;
    make_tool_draggable("cloth", "crack");
}

void Commmode::check_cloth(rt::GameObject* mybrush) {
    ++counter;
    if (counter == kCracks) send_away("cloth", mybrush, "pumpmove");
}

void Commmode::pumpmove() {
    if (rt::GameObject* pump = find("pump"))
        engine().tweens().move_to(*pump, {.y = 1.41f,
                                          .time = 1,
                                          .ease = rt::Ease::easeOutBounce,
                                          .on_complete = "pumpbtntrue",
                                          .on_complete_target = self()});
}

// The button opens only once the plunger has landed, so no tap is counted while it is still
// bouncing in.
void Commmode::pumpbtntrue() {
    enable_tap_button(find("pump"), true);
    set_alpha(find("pumpointer"), 1);
}

Commmode::WaterLevels Commmode::water_after_tap(int tap) {
    // The dirty water waits at half for one tap, so from the sixth tap on the two add up to 1.1.
    static const float kDirty[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.4f, 0.3f, 0.2f, 0};
    // The table has one entry per tap and is read at tap - 1, so numbers outside 1 to 10 must stop
    // here; -1 marks them as having no level.
    if (tap < 1 || tap > kPumpTaps) return {-1, -1};
    return {static_cast<float>(tap) / 10, kDirty[tap - 1]};
}

// Counts in pump_counter, apart from the shared counter. Each tap sets new scale targets for both
// waters, and the tenth also closes the button, hides the pointer and sends the plunger off.
void Commmode::pump() {
    ++pump_counter;
    rt::GameObject* plunger = find("pump");
    set_sprite(plunger, pmp_sprite1);
    if (pump_counter > kPumpTaps) return;  // the button is off by then
    const WaterLevels level = water_after_tap(pump_counter);
    rt::TweenSystem& tweens = engine().tweens();
    if (rt::GameObject* clear = find("clearwater"))
        tweens.scale_to(*clear,
                        {.x = level.clear, .y = level.clear, .time = 1, .ease = rt::Ease::spring});
    if (rt::GameObject* dirty = find("water"))
        tweens.scale_to(*dirty,
                        {.x = level.dirty, .y = level.dirty, .time = 1, .ease = rt::Ease::spring});
    if (pump_counter != kPumpTaps) return;
    enable_tap_button(plunger, false);
    set_alpha(find("pumpointer"), 0);
    if (plunger)
        tweens.move_to(*plunger, {.x = -9,
                                  .time = 1,
                                  .ease = rt::Ease::easeInBack,
                                  .on_complete = "tissuebtn",
                                  .on_complete_target = self()});
}

// Only swaps the picture; the tap itself is counted in pump.
void Commmode::pump2() {
    set_sprite(find("pump"), pmp_sprite2);
}

// Runs when the plunger has left. The method and the button it enables share a name, but one is a
// tween's follow-up and the other a scene object.
void Commmode::tissuebtn() {
    if (rt::GameObject* clear = find("clearwater"))
        if (!clear->get<waterani>()) clear->add<waterani>();
    enable_tap_button(find("tissuebtn"), true);
    if (tissuepointer) tissuepointer->set_active(true);
}

// The button goes off while the bar is open and is not enabled again by selecttissue, so the bar
// opens once.
void Commmode::tissuebar() {
    if (bar) bar->set_active(true);
    enable_tap_button(find("tissuebtn"), false);
    if (tissuepointer) tissuepointer->set_active(false);
}

// num indexes my_tissues from zero, and the range is checked before the entry is read. A valid
// choice closes the bar and starts a swell to 1.1 that backscale undoes.
void Commmode::selecttissue(int num) {
    // A number without a picture changes nothing: the bar stays open for another choice.
    if (num < 0 || num >= static_cast<int>(my_tissues.size()) || my_tissues[num].empty()) return;
    rt::GameObject* button = find("tissuebtn");
    set_sprite(button, my_tissues[num]);
    set_alpha(button, 1);
    if (bar) bar->set_active(false);
    if (button)
        engine().tweens().scale_to(*button, {.x = 1.1f,
                                             .y = 1.1f,
                                             .time = 1,
                                             .ease = rt::Ease::spring,
                                             .on_complete = "backscale",
                                             .on_complete_target = self()});
}

// Second half of the swell. With one second each way, the level ends about two seconds after the
// choice.
void Commmode::backscale() {
    if (rt::GameObject* button = find("tissuebtn"))
        engine().tweens().scale_to(*button, {.x = 1,
                                             .y = 1,
                                             .time = 1,
                                             .ease = rt::Ease::linear,
                                             .on_complete = "end",
                                             .on_complete_target = self()});
}

// Last link of the chain: the shell's controller takes over from here, and without one the call
// does nothing.
void Commmode::end() {
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

}  // namespace game
