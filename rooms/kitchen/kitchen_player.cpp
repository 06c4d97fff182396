// The built-in player's way through the kitchen: the garbage into the bin, the shelf's things
// into the bucket, the cloth over each dust spot, then every dish onto its outline. It only
// reads the scene and moves the pointer.
#include <string>

#include "rooms/common/autoplay_moves.h"
#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/kitchen_steps.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

// Holds no progress of its own: every think reads the stage and the scene afresh, so a thing that
// missed its target is picked again on a later call. The only state is waiting_, the text saying
// what the player is held up by.
class KitchenPlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        Kitchen* room = room_in_play<Kitchen>(ctx.engine);
        if (!room) return;
        switch (room->stage()) {
            case kitchen::kGarbage:
                // Set here because the shared helper has no access to waiting_.
                waiting_ = "garbage to reach the bin";
                return drag_garbage_into(ctx, "dustbin");
            case kitchen::kMaterials:
                return put_into_bucket(ctx);
            case kitchen::kFloor:
                return wipe(ctx);
            // Takes in the dish stage and anything after it, so once no dish is ready the text
            // falls back to the cupboard or the celebration.
            default:
                return place_items(ctx);
        }
    }

    std::string waiting_for() const override { return waiting_; }

private:
    void put_into_bucket(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        waiting_ = "the bucket to come";
        rt::GameObject* bucket = e.scene().find("bucket");
        // While a move tween runs on the bucket it is still travelling, so no drag is aimed at it
        // yet.
        if (!bucket || e.tweens().count(*bucket, rt::TweenKind::Move) > 0) return;
        for (int n = 1; n <= kitchen::kMaterialCount; ++n) {
            rt::GameObject* m = e.scene().find("material" + std::to_string(n));
            // A thing whose parent is the bucket counts as delivered. With material1 inside and
            // material2 on the shelf, n = 1 is skipped, n = 2 is dragged, and the return leaves
            // the rest for later calls.
            if (!m || m->parent() == bucket || !ready_to_drag(e, m)) continue;
            waiting_ = "\"" + m->name() + "\" to reach the bucket";
            ctx.actions.push(rt::automation::drag(*m, Aim::at(bucket), 0.4));
            ctx.actions.push(rt::automation::wait_for(0.1));
            return;
        }
    }

    void wipe(AutoplayContext& ctx) {
        rt::GameObject* cloth = ctx.engine.scene().find("cloth");
        waiting_ = "the cloth to come";
        // The cloth may be null here; the dereference below relies on ready_to_drag turning that
        // down.
        if (!ready_to_drag(ctx.engine, cloth)) return;
        if (rt::GameObject* dust = rub_next_dirt(ctx, *cloth, "dustfloor"))
            waiting_ = "\"" + dust->name() + "\" to be wiped";
    }

    void place_items(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        waiting_ = "the cupboard to come, or the celebration";
        for (int n = 1; n <= kitchen::kItemCount; ++n) {
            rt::GameObject* item = e.scene().find("item" + std::to_string(n));
            rt::GameObject* hint = e.scene().find("hint" + std::to_string(n));
            // A dish that is not ready, or whose outline is not found, is passed over so that it
            // does not hold up the others.
            if (!hint || !ready_to_drag(e, item)) continue;
            waiting_ = "\"" + item->name() + "\" to reach its outline";
            ctx.actions.push(rt::automation::drag(*item, Aim::at(hint), 0.5));
            ctx.actions.push(rt::automation::wait_for(0.1));
            return;
        }
    }

    std::string waiting_ = rt::automation::waiting_text("the kitchen to start");
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Kitchen", [] { return std::make_unique<KitchenPlayer>(); });

}  // namespace

}  // namespace game
