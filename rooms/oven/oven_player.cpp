// The built-in player's way through the oven: each category button in its turn, then a choice
// in the panel it opened (a different one in each category), then the tools onto their spots in
// the crossed order 4, 1, 3, 2, each as soon as it is back on its shelf and can be held. It only
// reads the scene and moves the pointer.
#include <string>

#include "rooms/common/autoplay_moves.h"
#include "rooms/oven/oven.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

constexpr const char* kChoiceFamilies[] = {"decobuttons", "ddecobuttons", "sdecobuttons",
                                           "adecobuttons"};
constexpr int kSpotOrder[] = {4, 1, 3, 2};

class OvenPlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        if (!room_in_play<Oven>(ctx.engine)) return;
        if (decorate(ctx)) return;
        rt::Engine& e = ctx.engine;
        for (int spot_n : kSpotOrder) {
            rt::GameObject* spot = e.scene().find("col" + std::to_string(spot_n));
            rt::GameObject* tool = e.scene().find("mytool" + std::to_string((spot_n + 1) / 2));
            if (!live_collider(spot) || !ready_to_drag(e, tool)) continue;
            waiting_ = "\"" + tool->name() + "\" to reach \"" + spot->name() + "\"";
            ctx.actions.push(rt::automation::drag(*tool, Aim::at(spot), 0.6));
            return;
        }
        waiting_ = "a tool to come back, the tool shelf or the celebration";
    }

    std::string waiting_for() const override { return waiting_; }

private:
    // A choice in an open panel first, else the category button whose turn it is.
    bool decorate(AutoplayContext& ctx) {
        for (int c = 1; c <= Oven::kCategories; ++c) {
            const int choice = (c + 1) % Oven::kChoices + 1;
            const std::string name = kChoiceFamilies[c - 1] + std::to_string(choice);
            if (!tap_if_ready(ctx, name)) continue;
            waiting_ = name + " to decorate the cake";
            return true;
        }
        for (int c = 1; c <= Oven::kCategories; ++c) {
            const std::string name = "mydecobuttons" + std::to_string(c);
            const std::string first = kChoiceFamilies[c - 1] + std::string("1");
            if (ctx.engine.scene().find(first)) continue;  // its panel is open already
            if (!tap_if_ready(ctx, name)) continue;
            waiting_ = name + " to open its panel";
            return true;
        }
        return false;
    }

    std::string waiting_ = rt::automation::waiting_text("the oven to start");
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Oven", [] { return std::make_unique<OvenPlayer>(); });

}  // namespace

}  // namespace game
