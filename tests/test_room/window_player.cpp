// The built-in player's way through the window: the duster over each smudge until it is clean.
#include "rooms/common/autoplay_moves.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"
#include "tests/test_room/window_room.h"

namespace game::testing {

namespace {

class WindowPlayer : public rt::automation::AutoplayStrategy {
public:
    // Begins afresh on each call, keeping nothing but the waiting text: that text is set before
    // the readiness check, so an early return leaves the right reason behind. When rub_next_dirt
    // gives no smudge, only the celebration is left to wait for.
    void think(rt::automation::AutoplayContext& ctx) override {
        if (!room_in_play<WindowRoom>(ctx.engine)) return;
        rt::GameObject* duster = ctx.engine.scene().find("duster");
        waiting_ = "the duster to be ready";
        if (!ready_to_drag(ctx.engine, duster)) return;
        if (rt::GameObject* smudge = rub_next_dirt(ctx, *duster, "walldust"))
            waiting_ = "\"" + smudge->name() + "\" to be wiped";
        else
            waiting_ = "the celebration";
    }
    std::string waiting_for() const override { return waiting_; }

private:
    std::string waiting_ = "the window to start";
};

// Registration happens while this constant is initialised, before any strategy is asked for by
// name.
[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "WindowRoom", [] { return std::make_unique<WindowPlayer>(); });

}  // namespace

}  // namespace game::testing
