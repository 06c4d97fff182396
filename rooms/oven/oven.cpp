/*
 * Runs the level as a chain of steps that start one another. Each of the four choice methods fills
 * a Category for choose, which applies the picture and hands the turn to the next category; the
 * fourth also swaps the shelves. When the tool shelf arrives, tooldg makes the tools draggable.
 * From then on the contact rules call back1 or back2, and a tool rocks, is sent back and is
 * counted, each step started by a timer or a finished tween. The fourth return sends the shelf
 * away and ends the level.
 */
#include "rooms/oven/oven.h"

#include <string>

#include "effects/looping_effects.h"
#include "interaction/appearance.h"
#include "interaction/draggable.h"
#include "interaction/kitchen_drag.h"
#include "interaction/tap_button.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "shell/controller.h"

namespace game {

// Timers and tweens reach their next step by name, so strings used below such as "stopani1",
// "tooldg1" and "end" must match the names registered here.
RT_REGISTER(Oven) {
    c.field("selections", &Oven::selections);
    c.field("show", &Oven::show);
    c.field("counter", &Oven::counter);
    c.field("temp1", &Oven::temp1);
    c.field("temp2", &Oven::temp2);
    c.field("check1", &Oven::check1);
    c.field("check2", &Oven::check2);
    c.field("finalcounter", &Oven::finalcounter);
    c.method("deco", &Oven::deco);
    c.method("First_fun", &Oven::First_fun);
    c.method("Second_fun", &Oven::Second_fun);
    c.method("third_fun", &Oven::third_fun);
    c.method("Fourth_fun", &Oven::Fourth_fun);
    c.method("tooldg", &Oven::tooldg);
    c.method("back1", &Oven::back1);
    c.method("back2", &Oven::back2);
    c.method("stopani1", &Oven::stopani1);
    c.method("stopani2", &Oven::stopani2);
    c.method("tooldg1", &Oven::tooldg1);
    c.method("tooldg2", &Oven::tooldg2);
    c.method("end", &Oven::end);
}

// One decoration category: its choice buttons, where the chosen picture goes, and how big the
// first of those pops up.
struct Oven::Category {
    // Counts from 1; it is both the index into selections and the suffix of the "mydecobuttons"
    // button.
    int number;
    const char* choices;
    // The second name may be null, but the first must be given, because choose looks it up for the
    // pop without a check.
    const char* displays[2];
    float pop_scale;
};

namespace {

// Where each tool waits on its shelf, in the shelf's coordinates.
constexpr float kShelf1X = -0.41f, kShelf1Y = 1.561f;
constexpr float kShelf2X = -0.49f, kShelf2Y = -0.88f;

std::string numbered(const char* base, int n) {
    return base + std::to_string(n);
}

}  // namespace

void Oven::start() {
    counter = 0;
    check1 = 0;
    check2 = 0;
    finalcounter = 0;
}

void Oven::deco(int num) {
    // Slot 0 is refused along with numbers past the end: five handles accept 1 to 4.
    if (num < 1 || num >= static_cast<int>(selections.size())) return;
    if (rt::GameObject* panel = selections[num].get()) panel->set_active(true);
}

void Oven::First_fun(int num) {
    choose({1, "decobuttons", {"show1", "showchild1"}, 0.6472709f}, num);
}

void Oven::Second_fun(int num) {
    choose({2, "ddecobuttons", {"show2", nullptr}, 1}, num);
}

void Oven::third_fun(int num) {
    choose({3, "sdecobuttons", {"show3", "show3 (1)"}, 1.254501f}, num);
}

// The last category also changes the scene over to the tools. Both shelves move during the same
// second, and only the arrival of "popup2" triggers tooldg.
void Oven::Fourth_fun(int num) {
    choose({4, "adecobuttons", {"show4", nullptr}, 0.9973308f}, num);
    rt::TweenSystem& tweens = engine().tweens();
    if (rt::GameObject* decorations = find("popup1"))
        tweens.move_to(*decorations, {.x = -8, .time = 1, .ease = rt::Ease::easeInBack});
    if (rt::GameObject* shelf = find("popup2"))
        tweens.move_to(*shelf, {.x = -5.3f,
                                .time = 1,
                                .ease = rt::Ease::easeOutBack,
                                .on_complete = "tooldg",
                                .on_complete_target = rt::ObjectHandle(&object())});
}

// If the chosen button or its sprite renderer is not found, the displays keep their pictures, but
// the turn still passes on.
void Oven::choose(const Category& c, int num) {
    rt::GameObject* chosen = find(numbered(c.choices, num));
    const rt::SpriteRenderer* picture = chosen ? chosen->get<rt::SpriteRenderer>() : nullptr;
    for (const char* name : c.displays)
        if (name && picture) set_sprite(find(name), picture->sprite);
    // All the choices are switched off, not just the one taken, so a category is decorated once.
    for (int n = 1; n <= kChoices; ++n) enable_tap_button(find(numbered(c.choices, n)), false);
    rt::GameObject* done = find(numbered("mydecobuttons", c.number));
    enable_tap_button(done, false);
    set_alpha(done, 0.5f);
    // Category 1 enables "mydecobuttons2" and so on; category 4 has no successor, so nothing is
    // enabled after it.
    if (c.number < kCategories) {
        rt::GameObject* next = find(numbered("mydecobuttons", c.number + 1));
        enable_tap_button(next, true);
        set_alpha(next, 1);
    }
    if (c.number < static_cast<int>(selections.size()))
        if (rt::GameObject* panel = selections[c.number].get()) panel->set_active(false);
    // Only the first display pops; the second just receives the sprite.
    if (rt::GameObject* display = find(c.displays[0]))
        engine().tweens().scale_to(
            *display,
            {.x = c.pop_scale, .y = c.pop_scale, .time = 1, .ease = rt::Ease::easeOutElastic});
}

// Called when the tool shelf has finished sliding in, so a tool cannot be picked up from a moving
// shelf.
void Oven::tooldg() {
    for (int n = 1; n <= kTools; ++n)
        make_draggable<KitchenDrag, ButtonEffect>(find(numbered("mytool", n)));
    counter = 0;
}

void Oven::back1(rt::GameObject* other) {
    rock(other, temp1, "stopani1");
}

void Oven::back2(rt::GameObject* other) {
    rock(other, temp2, "stopani2");
}

// The timer calls its method without arguments, so the tool is remembered in temp. Each tool has
// its own handle and stop method, which lets both rock at the same time.
void Oven::rock(rt::GameObject* tool, rt::ObjectHandle& temp, const char* stop) {
    temp = rt::ObjectHandle(tool);
    // The ping-pong rotation has no end of its own; it lasts until send_back stops the tool's
    // tweens.
    if (tool)
        engine().tweens().rotate_to(
            *tool,
            {.z = 30, .time = 0.1f, .ease = rt::Ease::linear, .loop = rt::LoopType::PingPong});
    invoke(stop, kRockSeconds);
}

void Oven::stopani1() {
    send_back(temp1.get(), kShelf1X, kShelf1Y, rt::Ease::linear, "tooldg1");
}

void Oven::stopani2() {
    send_back(temp2.get(), kShelf2X, kShelf2Y, rt::Ease::easeInBack, "tooldg2");
}

void Oven::send_back(rt::GameObject* tool, float x, float y, rt::Ease ease, const char* arrived) {
    if (!tool) return;
    rt::TweenSystem& tweens = engine().tweens();
    // Stopping can leave the tool at any tilt between its start and 30 degrees, hence the reset to
    // upright. This must come before the new tweens, or stop would end those too.
    tweens.stop(*tool);
    tool->set_local_euler({0, 0, 0});
    if (auto* wobble = tool->get<ButtonEffect>()) tool->remove(wobble);
    // The target is in the shelf's coordinates. Move and scale both take one second, so the tool
    // is back at rest size about when the arrival method runs.
    tweens.move_to(*tool, {.x = x,
                           .y = y,
                           .time = 1,
                           .ease = ease,
                           .local = true,
                           .on_complete = arrived,
                           .on_complete_target = rt::ObjectHandle(&object())});
    tweens.scale_to(
        *tool, {.x = kToolRestScale, .y = kToolRestScale, .time = 1, .ease = rt::Ease::linear});
}

void Oven::tooldg1() {
    count_return(1, check1);
}

void Oven::tooldg2() {
    count_return(2, check2);
}

// check counts one tool's returns, while finalcounter is shared by both tools.
void Oven::count_return(int n, int& check) {
    rt::GameObject* tool = find(numbered("mytool", n));
    // The test sees the value before the increment: 0 on the first return makes the tool draggable
    // again, 1 on the second leaves it without a drag and dims it.
    if (check++ == 0) {
        // Back for its second spot. Its controller and collider went when it reached the first;
        // the new controller brings a new box, which must let the spot's contact through.
        if (add_drag<KitchenDrag>(tool))
            if (auto* box = tool->get<rt::BoxCollider>()) box->trigger = true;
    } else {
        set_alpha(tool, 0.5f);
    }
    // With kReturns at 4 this holds when the old value is 3, on the fourth return of the two tools
    // together. Later values no longer match, so the shelf is sent away once.
    if (finalcounter++ == kReturns - 1)
        if (rt::GameObject* shelf = find("popup2"))
            engine().tweens().move_to(*shelf, {.x = -9,
                                               .time = 1,
                                               .ease = rt::Ease::easeInBack,
                                               .local = true,
                                               .on_complete = "end",
                                               .on_complete_target = rt::ObjectHandle(&object())});
}

// Runs after the shelf has left; without a live controller the level simply stays where it is.
void Oven::end() {
    if (Controller* host = Controller::instance.get()) host->nextbtn();
}

}  // namespace game
