#include "rooms/stove/stove.h"

#include <string>

#include "effects/looping_effects.h"
#include "interaction/appearance.h"
#include "interaction/draggable.h"
#include "interaction/kitchen_drag.h"
#include "interaction/random_cue.h"
#include "interaction/tap_button.h"
#include "runtime/engine.h"
#include "shell/controller.h"

namespace game {

RT_REGISTER(Stove) {
    c.field("counter", &Stove::counter);
    c.field("temp", &Stove::temp);
    c.method("stovefun", &Stove::stovefun);
    c.method("tooldg", &Stove::tooldg);
    c.method("ani", &Stove::ani);
    c.method("stopani", &Stove::stopani);
}

void Stove::start() {
    counter = 0;
}

void Stove::stovefun(int num) {
    ++counter;
    rt::GameObject* item = find("item" + std::to_string(num));
    enable_tap_button(item, false);
    set_alpha(item, 0.5f);
    if (item) {
        engine().tweens().stop(*item);
        soft_success(engine(), *item);
        carry_off(*item);
    }
    if (rt::GameObject* hint = find("stovehint" + std::to_string(num)))
        engine().tweens().scale_to(*hint, {.x = 1, .y = 1, .time = 0.3f, .ease = rt::Ease::spring});
    if (counter != kItems) return;
    if (rt::GameObject* bar = find("bar"))
        engine().tweens().move_to(*bar, {.x = -8,
                                         .time = 1,
                                         .delay = 0.3f,
                                         .ease = rt::Ease::spring,
                                         .on_complete = "tooldg",
                                         .on_complete_target = rt::ObjectHandle(&object())});
    counter = 0;
}

void Stove::carry_off(rt::GameObject& pan) {
    // A ticked pan, faded to half, is lifted off its hob and carried out at its own side of the
    // screen, so the child sees it done and put away rather than waiting where it stood; its
    // tick stays on the hob until the tray leaves.
    constexpr float kOffScreenX = 11.5f, kLift = 0.6f;
    // Off the tray first: the tray's own move later must not bring a pan back into sight.
    if (rt::GameObject* tray = pan.parent()) pan.set_parent(tray->parent());
    const rt::Vec3 at = pan.position();
    engine().tweens().move_to(pan, {.x = at.x < 0 ? -kOffScreenX : kOffScreenX,
                                    .y = at.y + kLift,
                                    .time = 0.8f,
                                    .delay = 0.25f,
                                    .ease = rt::Ease::easeInBack});
}

// Calls one to three hand out tool1 to tool3; the fourth, made when the last tool has flown off,
// finds 4 > 3 and ends the level.
void Stove::tooldg() {
    ++counter;
    if (counter > kTools) {
        if (Controller* host = Controller::instance.get()) host->nextbtn();
        return;
    }
    make_draggable<KitchenDrag, ButtonEffect>(find("tool" + std::to_string(counter)));
}

void Stove::ani(rt::GameObject* other) {
    temp = rt::ObjectHandle(other);
    if (other)
        engine().tweens().rotate_to(
            *other,
            {.z = 30, .time = 0.1f, .ease = rt::Ease::linear, .loop = rt::LoopType::PingPong});
    // The timed call carries no argument, so stopani finds the tool through temp.
    invoke("stopani", kScrubSeconds);
}

void Stove::stopani() {
    rt::GameObject* tool = temp.get();
    if (!tool) return;
    rt::TweenSystem& tweens = engine().tweens();
    // The rocking loops without an end of its own, so it is stopped before the flight starts.
    tweens.stop(*tool);
    tweens.move_to(*tool, {.x = -15,
                           .time = 1,
                           .ease = rt::Ease::easeInBack,
                           .on_complete = "tooldg",
                           .on_complete_target = rt::ObjectHandle(&object())});
    // Only the move reports completion; a second report from here would advance tooldg twice for
    // one tool.
    tweens.scale_to(*tool, {.x = 0.3f, .y = 0.3f, .time = 1, .ease = rt::Ease::linear});
    tool->add<LoopRotate>();
}

}  // namespace game
