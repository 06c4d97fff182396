// The built-in player's way through the stove: a tap on each pan, then each tool onto its stain
// once it can be dragged. It only reads the scene and moves the pointer.
#include <string>

#include "rooms/common/autoplay_moves.h"
#include "rooms/stove/stove.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

class StovePlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        if (!room_in_play<Stove>(ctx.engine)) return;
        for (int n = 1; n <= Stove::kItems; ++n) {
            const std::string pan = "item" + std::to_string(n);
            if (!tap_if_ready(ctx, pan)) continue;
            waiting_ = pan + " to be ticked off";
            return;
        }
        rt::Engine& e = ctx.engine;
        for (int n = 1; n <= Stove::kTools; ++n) {
            rt::GameObject* tool = e.scene().find("tool" + std::to_string(n));
            rt::GameObject* spot = e.scene().find("col" + std::to_string(n));
            if (!spot || !ready_to_drag(e, tool)) continue;
            waiting_ = "\"" + tool->name() + "\" to reach its stain";
            ctx.actions.push(rt::automation::drag(*tool, Aim::at(spot), 0.5));
            return;
        }
        waiting_ = "the tray, a tool or the celebration";
    }

    std::string waiting_for() const override { return waiting_; }

private:
    std::string waiting_ = rt::automation::waiting_text("the stove to start");
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Stove", [] { return std::make_unique<StovePlayer>(); });

}  // namespace

}  // namespace game
