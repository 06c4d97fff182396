// The built-in player's way through the sorting game: each toy that can be dragged now onto its
// picture on the shelf, the first batch and then the train's. It only reads the scene and moves
// the pointer.
#include <string>

#include "rooms/common/autoplay_moves.h"
#include "rooms/sorting/sorting_game.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

class SortingPlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        if (!room_in_play<minigame>(ctx.engine)) return;
        rt::Engine& e = ctx.engine;
        for (int n = 1; n <= minigame::kToys; ++n) {
            rt::GameObject* toy = e.scene().find("gameitem" + std::to_string(n));
            rt::GameObject* picture = e.scene().find("gamehint" + std::to_string(n));
            if (!picture || !ready_to_drag(e, toy)) continue;
            waiting_ = "\"" + toy->name() + "\" to reach the shelf";
            ctx.actions.push(rt::automation::drag(*toy, Aim::at(picture), 0.5));
            ctx.actions.push(rt::automation::wait_for(0.1));
            return;
        }
        waiting_ = "the train or the celebration";
    }

    std::string waiting_for() const override { return waiting_; }

private:
    std::string waiting_ = rt::automation::waiting_text("the sorting game to start");
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "minigame", [] { return std::make_unique<SortingPlayer>(); });

}  // namespace

}  // namespace game
