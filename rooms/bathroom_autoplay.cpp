// The built-in player's way through the bathroom: garbage into the bin, each tool over its dirt,
// the tub into its place, the tap, then the worms. It only reads the scene and moves the pointer.
#include <string>

#include "interaction/dg.h"
#include "interaction/tap_button.h"
#include "rooms/autoplay_moves.h"
#include "rooms/bathroom.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

// Indexed directly by tools_counter. Entry 0 stands for the garbage step, which has no dirt tag,
// so clean() may only be called with steps 1 to 4.
const char* const kStepDirt[] = {"", "walldust", "waterfloor", "dustfloor", "dustfloor2"};

class BathroomPlayer : public rt::automation::AutoplayStrategy {
public:
    // Every call reads the scene afresh and starts at most one job. Progress is kept by the room
    // and the scene, so only the waiting text survives between calls.
    void think(AutoplayContext& ctx) override {
        Bathroom* room = Bathroom::instance.get();
        if (!room) return;
        rt::Engine& e = ctx.engine;
        const int step = room->tools_counter;
        if (step == 0) return park_garbage(ctx);
        if (step <= 4) return clean(ctx, *room, step);
        // True as long as the tub still has its drag controller, even when no drag was queued, so
        // the tap and the worms are held back until the tub is placed.
        if (place_tub(ctx)) return;
        if (tappable(e.scene().find("tap"))) {
            waiting_ = "the water to run";
            ctx.actions.push(rt::automation::tap(Aim::at(e.scene().find("tap"))));
            return;
        }
        // The lowest numbered worm that can be tapped goes first. One in the middle of a press is
        // passed over, so worm2 may be tapped while worm1 is still down.
        for (int n = 1; n <= 4; ++n) {
            rt::GameObject* worm = e.scene().find("worm" + std::to_string(n));
            if (!tappable(worm)) continue;
            waiting_ = "worm" + std::to_string(n) + " to go";
            ctx.actions.push(rt::automation::tap(Aim::at(worm)));
            ctx.actions.push(rt::automation::wait_for(0.2));
            return;
        }
        waiting_ = "the worms or the celebration";
    }

    std::string waiting_for() const override { return waiting_; }

private:
    void park_garbage(AutoplayContext& ctx) {
        waiting_ = "garbage to reach the bin";
        drag_garbage_into(ctx, "dustbin");
    }

    void clean(AutoplayContext& ctx, Bathroom& room, int step) {
        rt::Engine& e = ctx.engine;
        // A list shorter than the step gives null, which ready_to_drag() refuses, so the player
        // waits instead of reading past the end.
        rt::GameObject* tool =
            step < static_cast<int>(room.tools.size()) ? room.tools[step].get() : nullptr;
        // Set before the readiness test, so a tool still sliding in is what gets reported. Step 3,
        // for example, reads "the tool of the dustfloor step".
        waiting_ = std::string("the tool of the ") + kStepDirt[step] + " step";
        if (!ready_to_drag(e, tool)) return;
        for (rt::GameObject* dirt : e.scene().find_all_with_tag(kStepDirt[step])) {
            // Dirt without an enabled collider cannot be rubbed. If no other is left, nothing is
            // queued and the text keeps naming the tool.
            if (!live_collider(dirt)) continue;
            waiting_ = "\"" + dirt->name() + "\" to be cleaned";
            rub_until_cleaned(ctx, *tool, *dirt);
            return;
        }
    }

    bool place_tub(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        rt::GameObject* tub = e.scene().find("tub");
        rt::GameObject* place = e.scene().find("tubhint");
        if (!tub || !place || !tub->get<dg>()) return false;
        waiting_ = "the tub to reach its place";
        // A tub that is still moving gets no drag, yet the result stays true and the next call
        // tries again.
        if (ready_to_drag(e, tub))
            ctx.actions.push(rt::automation::drag(*tub, Aim::at(place), 0.6));
        return true;
    }

    std::string waiting_ = "the bathroom to start";
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Bathroom", [] { return std::make_unique<BathroomPlayer>(); });

}  // namespace

}  // namespace game
