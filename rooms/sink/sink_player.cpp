// The built-in player's way through the sink: whichever tool is ready now is taken to the next
// target that can still be touched; the foam and the cloth are rubbed over each spot until it
// is done; the buttons are tapped once they are on. It only reads the scene and moves the
// pointer.
#include <string>

#include "rooms/common/autoplay_moves.h"
#include "rooms/sink/sink.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

rt::GameObject* first_live(rt::Engine& e, const char* base, int count) {
    for (int n = 1; n <= count; ++n)
        if (rt::GameObject* o = e.scene().find(base + std::to_string(n)); live_collider(o))
            return o;
    return nullptr;
}

class SinkPlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        if (!room_in_play<Sink>(ctx.engine)) return;
        waiting_ = "a tool to be ready, or the celebration";
        if (take("sinkbottle", "dust", ctx)) return;
        if (rub("sinkfoam", ctx)) return;
        if (rub("sinkcloth", ctx)) return;
        if (take("sinkscrew", "dirtyitem", ctx)) return;
        for (const char* button : {"mybtn1", "mybtn2"})
            if (tap_if_ready(ctx, button)) {
                waiting_ = std::string("\"") + button + "\" to be tapped";
                return;
            }
        take("sinkranch", "screwobj", ctx);
    }

    std::string waiting_for() const override { return waiting_; }

private:
    bool take(const char* tool_name, const char* targets, AutoplayContext& ctx) {
        rt::GameObject* tool = ctx.engine.scene().find(tool_name);
        if (!ready_to_drag(ctx.engine, tool)) return false;
        rt::GameObject* target = first_live(ctx.engine, targets, 2);
        if (!target) return false;
        waiting_ = "\"" + std::string(tool_name) + "\" to reach \"" + target->name() + "\"";
        ctx.actions.push(rt::automation::drag(*tool, Aim::at(target), 0.6));
        ctx.actions.push(rt::automation::wait_for(0.2));
        return true;
    }

    // The foam's spots stay, switched off; the cloth's lose their collider. Either way the rub
    // ends once the spot can no longer be touched.
    bool rub(const char* tool_name, AutoplayContext& ctx) {
        rt::GameObject* tool = ctx.engine.scene().find(tool_name);
        if (!ready_to_drag(ctx.engine, tool)) return false;
        rt::GameObject* spot = first_live(ctx.engine, "dust", 2);
        if (!spot) return false;
        waiting_ = "\"" + spot->name() + "\" to be rubbed with \"" + tool_name + "\"";
        rt::ObjectHandle target(spot);
        rt::automation::RubEnd end;
        end.seconds = 0;
        end.within = 30;
        end.expected = spot->name() + " done";
        end.until = [target] {
            const bool done = !live_collider(target.get());
            return rt::automation::Check{done, done ? "done" : "still dirty"};
        };
        ctx.actions.push(rt::automation::rub(*tool, *spot, end));
        return true;
    }

    std::string waiting_ = rt::automation::waiting_text("the sink to start");
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "Sink", [] { return std::make_unique<SinkPlayer>(); });

}  // namespace

}  // namespace game
