// The built-in player's way through the toilet: garbage into the bin, the shampoo onto each spot,
// the brush, the wiper and the cloth over their dirt, ten pumps, then a tissue roll. It only
// reads the scene and moves the pointer.
#include <string>

#include "rooms/common/autoplay_moves.h"
#include "rooms/toilet/commmode.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

class ToiletPlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        Commmode* room = room_in_play<Commmode>(ctx.engine);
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

    // Two tools share this step and the same dirt tag. While the shampoo can be dragged it goes to
    // a spot; once it cannot, the brush takes over.
    void spray_or_scrub(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        rt::GameObject* shampoo = e.scene().find("shampoo");
        if (!ready_to_drag(e, shampoo)) return clean(ctx, "brush", "dirtbubbles");
        waiting_ = "a spot to spray";
        for (rt::GameObject* spot : e.scene().find_all_with_tag("dirtbubbles")) {
            if (!live_collider(spot)) continue;  // sprayed already
            waiting_ = "the shampoo to spray \"" + spot->name() + "\"";
            // One drag per call: the next spot is looked up only after this drag has left the
            // queue.
            ctx.actions.push(rt::automation::drag(*shampoo, Aim::at(spot), 0.4));
            return;
        }
    }

    void clean(AutoplayContext& ctx, const std::string& tool_name, const std::string& dirt_tag) {
        rt::GameObject* tool = ctx.engine.scene().find(tool_name);
        // Written into the kept text: the player asks this every frame while the tool is away.
        waiting_.assign("the ").append(tool_name).append(" to come");
        if (!ready_to_drag(ctx.engine, tool)) return;
        if (rt::GameObject* dirt = rub_next_dirt(ctx, *tool, dirt_tag))
            waiting_ = "\"" + dirt->name() + "\" to be cleaned";
    }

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
        // The game:: prefix is needed because this three-argument member hides the free function
        // of the same name.
        if (!game::tap_if_ready(ctx, name)) return false;
        waiting_ = waits;
        return true;
    }

    std::string waiting_ = rt::automation::waiting_text("the toilet to start");
};

// The key has to be the class name of the script that marks the level, since the lookup searches
// the scene for a live script by it.
[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Commmode", [] { return std::make_unique<ToiletPlayer>(); });

}  // namespace

}  // namespace game
