// The built-in player's way through the cafe, levels 7 and 8: the waste into the bin and the
// dishes into the tub, the broom over each floor dust and the sponge over each table, then the
// treats into the basket (7) or each grocery from the belt onto the shelf as it arrives (8). It
// only reads the scene and moves the pointer.
#include <string>
#include <vector>

#include "rooms/cafe/cafe.h"
#include "rooms/cafe/cafe_steps.h"
#include "rooms/common/autoplay_moves.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

class CafePlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        if (!room_in_play<Cafe>(ctx.engine)) return;
        if (into_bucket(ctx, "cafewaste", "cafebucket1") ||
            into_bucket(ctx, "cafeitem", "cafebucket2") || wipe(ctx, "cafetool1", "cafedust") ||
            wipe(ctx, "cafetool2", "cafetabledust") ||
            onto_outline(ctx, "mycafeitem", "cafehintitem", cafe::kCafeItems) ||
            onto_outline(ctx, "mystore", "mystorehint", cafe::kStoreItems))
            return;
        waiting_ = "the next tool, the basket, the belt or the celebration";
    }

    std::string waiting_for() const override { return waiting_; }

private:
    bool into_bucket(AutoplayContext& ctx, const char* tag, const char* bucket_name) {
        rt::Engine& e = ctx.engine;
        rt::GameObject* bucket = e.scene().find(bucket_name);
        if (!bucket || e.tweens().count(*bucket, rt::TweenKind::Move) > 0) return false;
        // Into a kept list: the player asks this every frame while it waits for a bucket.
        e.scene().find_all_with_tag(tag, things_);
        for (rt::GameObject* thing : things_) {
            if (thing->parent() == bucket || !ready_to_drag(e, thing)) continue;
            waiting_ = "\"" + thing->name() + "\" to reach \"" + bucket_name + "\"";
            ctx.actions.push(rt::automation::drag(*thing, Aim::at(bucket), 0.4));
            ctx.actions.push(rt::automation::wait_for(0.1));
            return true;
        }
        return false;
    }

    bool wipe(AutoplayContext& ctx, const char* tool_name, const char* dust_tag) {
        rt::GameObject* tool = ctx.engine.scene().find(tool_name);
        if (!ready_to_drag(ctx.engine, tool)) return false;
        rt::GameObject* dust = rub_next_dirt(ctx, *tool, dust_tag);
        if (!dust) return false;
        waiting_ = "\"" + dust->name() + "\" to be wiped";
        return true;
    }

    bool onto_outline(AutoplayContext& ctx, const char* items, const char* hints, int count) {
        rt::Engine& e = ctx.engine;
        for (int n = 1; n <= count; ++n) {
            rt::GameObject* item = e.scene().find(items + std::to_string(n));
            rt::GameObject* hint = e.scene().find(hints + std::to_string(n));
            if (!hint || !ready_to_drag(e, item)) continue;
            waiting_ = "\"" + item->name() + "\" to reach its outline";
            ctx.actions.push(rt::automation::drag(*item, Aim::at(hint), 0.5));
            ctx.actions.push(rt::automation::wait_for(0.1));
            return true;
        }
        return false;
    }

    std::string waiting_ = rt::automation::waiting_text("the cafe to start");
    std::vector<rt::GameObject*> things_;
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Cafe", [] { return std::make_unique<CafePlayer>(); });

}  // namespace

}  // namespace game
