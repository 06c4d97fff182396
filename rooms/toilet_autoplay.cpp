// The built-in player's way through the toilet: garbage into the bin, the shampoo onto each spot,
// the brush, the wiper and the cloth over their dirt, ten pumps, then a tissue roll. It only
// reads the scene and moves the pointer.
#include <string>

#include "interaction/dg.h"
#include "interaction/tap_button.h"
#include "rooms/autoplay_moves.h"
#include "rooms/commmode.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

// Turns the room's tools_counter and the state of the scene objects into pointer actions, one
// gesture at a time. The driver calls think when its queue has run dry, and a branch that finds
// nothing ready queues nothing and is asked again. waiting_ is rewritten along the way so that a
// stall message names the object the level hangs on.
class ToiletPlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        Commmode* room = Commmode::instance.get();
        if (!room) return;
        switch (room->tools_counter) {
            case 0:
                return park_garbage(ctx);
            case 1:
                return spray_or_scrub(ctx);
            case 2:
                return clean(ctx, "wiper", "floorwater");
            default:
                return finish(ctx);
        }
    }

    std::string waiting_for() const override { return waiting_; }

private:
    void park_garbage(AutoplayContext& ctx) {
        waiting_ = "garbage to reach the bin";
        drag_garbage_into(ctx, "dustbin2");
    }

    void spray_or_scrub(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        rt::GameObject* shampoo = e.scene().find("shampoo");
        // The brush works on the same tag as the shampoo, so the choice between them rests on
        // whether the shampoo can still be dragged.
        if (!ready_to_drag(e, shampoo)) return clean(ctx, "brush", "dirtbubbles");
        waiting_ = "a spot to spray";
        for (rt::GameObject* spot : e.scene().find_all_with_tag("dirtbubbles")) {
            if (!live_collider(spot)) continue;  // sprayed already
            waiting_ = "the shampoo to spray \"" + spot->name() + "\"";
            ctx.actions.push(rt::automation::drag(*shampoo, Aim::at(spot), 0.4));
            // Stops after one spot. The drag has to play out before the colliders are worth
            // reading again.
            return;
        }
    }

    void clean(AutoplayContext& ctx, const std::string& tool_name, const std::string& dirt_tag) {
        rt::Engine& e = ctx.engine;
        rt::GameObject* tool = e.scene().find(tool_name);
        // Set before the readiness test, so that an early return leaves the tool named as the
        // thing waited for.
        waiting_ = "the " + tool_name + " to come";
        if (!ready_to_drag(e, tool)) return;
        for (rt::GameObject* dirt : e.scene().find_all_with_tag(dirt_tag)) {
            // Dirt without a live collider is passed over, so the rub goes to the first piece that
            // still has one.
            if (!live_collider(dirt)) continue;
            waiting_ = "\"" + dirt->name() + "\" to be cleaned";
            rub_until_cleaned(ctx, *tool, *dirt);
            return;
        }
    }

    // Tries the late stages in a fixed order and stops at the first that is ready: cloth, pump,
    // tissue bar, then tissue1 to tissue4. If none is, nothing is queued and the general text is
    // left for the stall message.
    void finish(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        if (ready_to_drag(e, e.scene().find("cloth"))) return clean(ctx, "cloth", "crack");
        if (tap_if_ready(ctx, "pump", "the plunger to pump")) return;
        if (tap_if_ready(ctx, "tissuebtn", "the tissue bar to open")) return;
        for (int n = 1; n <= 4; ++n)
            if (tap_if_ready(ctx, "tissue" + std::to_string(n), "a roll to be chosen")) return;
        waiting_ = "the plunger, the tissues or the celebration";
    }

    bool tap_if_ready(AutoplayContext& ctx, const std::string& name, const std::string& waits) {
        rt::GameObject* button = ctx.engine.scene().find(name);
        if (!tappable(button)) return false;
        waiting_ = waits;
        ctx.actions.push(rt::automation::tap(Aim::at(button)));
        // The strategy is not asked again until the queue is empty, so this pause gives the game
        // 0.2 game seconds to react before the same button could be tapped again.
        ctx.actions.push(rt::automation::wait_for(0.2));
        return true;
    }

    std::string waiting_ = "the toilet to start";
};

// Runs during static initialisation; the bool exists to make the registration call happen.
[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Commmode", [] { return std::make_unique<ToiletPlayer>(); });

}  // namespace

}  // namespace game
