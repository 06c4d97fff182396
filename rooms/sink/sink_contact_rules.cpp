// The sink's tools at their targets: the bottle sprays a spot, the screwdriver twists off an old
// part that then drops away, the wrench settles on a screw; the foam and the cloth rub the spots.
#include <string>

#include "interaction/kitchen_actions.h"
#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_contact_rules.h"
#include "interaction/random_cue.h"
#include "rooms/sink/sink.h"
#include "rooms/sink/sink_steps.h"
#include "runtime/engine.h"
#include "runtime/media/particle_system.h"
#include "runtime/physics/box_collider.h"

namespace game {

namespace {

// Where each tool is parked on each of its targets, in its slot's space.
rt::Vec2 park_for(const rt::GameObject& target) {
    // An unlisted name falls through to the last place, so a new target needs its own line here.
    const std::string& n = target.name();
    if (n == "dust1") return {4.8f, -2.53f};
    if (n == "dust2") return {6.84f, -2.53f};
    if (n == "dirtyitem1") return {3.226f, -5.011f};
    if (n == "dirtyitem2") return {3.286f, -0.555f};
    if (n == "screwobj1") return {3.28f, 4.11f};
    return {3.3f, -0.23f};  // "screwobj2"
}

void spray(Room& room, KitchenCollision& bottle, rt::GameObject& spot) {
    rt::TweenSystem& tweens = bottle.engine().tweens();
    // Switching the spot's collider off keeps one spot from being sprayed twice; foamdg switches
    // it back on.
    take_over(bottle, spot, TargetCollider::disabled, park_for(spot));
    if (rt::GameObject* foam = spot.child(0))
        tweens.scale_to(*foam, {.x = 1, .y = 1, .time = 0.5f, .ease = rt::Ease::easeOutElastic});
    hide_marker(spot, 1);
    if (rt::GameObject* nozzle = bottle.object().child(0))
        if (auto* mist = nozzle->get<rt::ParticleSystem>()) mist->play();
    // Comes after take_over because it starts the bottle's next move: the first spot sends it
    // home, the second sends it out and leads to foamdg.
    room.as<Sink>().checkbottle();
    random_cue(bottle.engine(), spot);
}

// The room goes unused because the count waits for the twist to end: twisted then calls
// checkscrew, whose own turn back to 0 would otherwise clash with this one.
void unscrew(Room&, KitchenCollision& screwdriver, rt::GameObject& old_part) {
    rt::TweenSystem& tweens = screwdriver.engine().tweens();
    rt::GameObject& me = screwdriver.object();
    take_over(screwdriver, old_part, TargetCollider::disabled, park_for(old_part));
    me.set_local_euler({0, 0, 0});
    tweens.rotate_to(me,
                     {.z = 20, .time = 0.5f, .ease = rt::Ease::linear, .on_complete = "backrot"});
    // The delay equals the twist's 0.5 seconds, so the part starts to fall as the twist ends and
    // reaches -40 about 2.5 seconds after the touch.
    tweens.move_to(old_part, {.y = -40, .time = 2, .delay = 0.5f, .ease = rt::Ease::linear});
    hide_marker(old_part, 0);
    screwdriver.myobj = rt::ObjectHandle(&me);
    random_cue(screwdriver.engine(), old_part);
}

void tighten(Room& room, KitchenCollision& wrench, rt::GameObject& screw) {
    take_over(wrench, screw, TargetCollider::disabled, park_for(screw));
    // ranchani rocks towards 30 from the present angle, so the wrench has to start upright.
    wrench.object().set_local_euler({0, 0, 0});
    hide_marker(screw, 0);
    // Counting is left to stopani, which ranchani schedules 3 seconds later.
    room.as<Sink>().ranchani();
    random_cue(wrench.engine(), screw);
}

void foamed(Room& room, KitchenCollision& foam, rt::GameObject& spot) {
    hide_marker(spot, 1);
    // It stays, switched off, for the cloth to wake again.
    if (auto* box = spot.get<rt::BoxCollider>()) box->set_enabled(false);
    random_cue(foam.engine(), spot);
    room.as<Sink>().checkfoam();
}

void wiped(Room& room, KitchenCollision& cloth, rt::GameObject& spot) {
    hide_marker(spot, 1);
    // Unlike the foam's spots, these lose their collider for good, since no later stage wakes
    // them.
    retire_dirt(spot);
    room.as<Sink>().checkcloth();
    random_cue(cloth.engine(), spot);
}

void twisted(Room& room, KitchenCollision&) {
    room.as<Sink>().checkscrew();
}

// Runs once at static initialisation, which is what enters the rules; the bool's value is never
// read.
[[maybe_unused]] const bool rules = [] {
    for (const char* spot : {"dust1", "dust2"})
        add_kitchen_enter_rule<Sink>({.me = "sinkbottle", .their_name = spot, .act = spray});
    for (const char* part : {"dirtyitem1", "dirtyitem2"})
        add_kitchen_enter_rule<Sink>({.me = "sinkscrew", .their_name = part, .act = unscrew});
    for (const char* screw : {"screwobj1", "screwobj2"})
        add_kitchen_enter_rule<Sink>({.me = "sinkranch", .their_name = screw, .act = tighten});
    // Both rub rules match the same tag and differ by tool. With 0.01 off per rub, a spot at alpha
    // 1 needs about 50 rubs to fall below 0.5, and the cloth about as many again to go below 0.
    add_kitchen_stay_rule<Sink>({.tool = "sinkfoam",
                                 .dirt_tag = "dirtysink",
                                 .threshold = sink::kFoamDoneBelow,
                                 .step = sink::kRubStep,
                                 .fade_child0 = true,
                                 .complete = foamed});
    add_kitchen_stay_rule<Sink>({.tool = "sinkcloth",
                                 .dirt_tag = "dirtysink",
                                 .threshold = sink::kClothDoneBelow,
                                 .step = sink::kRubStep,
                                 .fade_child0 = true,
                                 .complete = wiped});
    add_kitchen_twist_end<Sink>(twisted);
    return true;
}();

}  // namespace

}  // namespace game
