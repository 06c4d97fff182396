// The built-in player's way through the bathroom: garbage into the bin, each tool over its dirt,
// the tub into its place, the tap, then the worms. It only reads the scene and moves the pointer.
#include <string>

#include "interaction/dg.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/bathroom_steps.h"
#include "rooms/common/autoplay_moves.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

class BathroomPlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        Bathroom* room = room_in_play<Bathroom>(ctx.engine);
        if (!room) return;
        const int step = room->tools_counter;
        if (step == 0) return park_garbage(ctx);
        if (step <= bathroom::kToolSteps) return clean(ctx, *room, step);
        if (place_tub(ctx)) return;
        if (tap_if_ready(ctx, "tap")) {
            waiting_ = "the water to run";
            return;
        }
        for (int n = 1; n <= bathroom::kWorms; ++n) {
            const std::string worm = "worm" + std::to_string(n);
            if (!tap_if_ready(ctx, worm)) continue;
            waiting_ = worm + " to go";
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
        rt::GameObject* tool =
            step < static_cast<int>(room.tools.size()) ? room.tools[step].get() : nullptr;
        // Written into the kept text: asked every frame while the tool is on its way.
        waiting_.assign("the tool of the ").append(bathroom::step_dirt(step)).append(" step");
        if (!ready_to_drag(ctx.engine, tool)) return;
        if (rt::GameObject* dirt = rub_next_dirt(ctx, *tool, bathroom::step_dirt(step)))
            waiting_ = "\"" + dirt->name() + "\" to be cleaned";
    }

    bool place_tub(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        rt::GameObject* tub = e.scene().find("tub");
        rt::GameObject* place = e.scene().find("tubhint");
        if (!tub || !place || !tub->get<dg>()) return false;
        waiting_ = "the tub to reach its place";
        if (ready_to_drag(e, tub))
            ctx.actions.push(rt::automation::drag(*tub, Aim::at(place), 0.6));
        return true;
    }

    std::string waiting_ = rt::automation::waiting_text("the bathroom to start");
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Bathroom", [] { return std::make_unique<BathroomPlayer>(); });

}  // namespace

}  // namespace game
