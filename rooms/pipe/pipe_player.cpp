// The built-in player's way through the pipe room: the wrench onto each pipe that still leaks,
// a tap on each old pipe, then each new piece into its place. It only reads the scene and moves
// the pointer.
#include <string>

#include "rooms/common/autoplay_moves.h"
#include "rooms/pipe/pipe_scene.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"

namespace game {

namespace {

using rt::automation::Aim;
using rt::automation::AutoplayContext;

std::string numbered(const char* base, int n) {
    return base + std::to_string(n);
}

class PipePlayer : public rt::automation::AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        if (!room_in_play<PipeScene>(ctx.engine)) return;
        if (use_wrench(ctx) || tap_old_pipe(ctx) || place_new_piece(ctx)) return;
        waiting_ = "the wrench, the pipes, the panel or the celebration";
    }

    std::string waiting_for() const override { return waiting_; }

private:
    bool use_wrench(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        rt::GameObject* wrench = e.scene().find("wrench");
        if (!ready_to_drag(e, wrench)) return false;
        for (int n = 1; n <= PipeScene::kPipes; ++n) {
            rt::GameObject* pipe = e.scene().find(numbered("pipe", n));
            // A repaired pipe has lost its body to the wrench's contact.
            if (!pipe || !live_collider(pipe) || !pipe->get<rt::PhysicsBody>()) continue;
            waiting_ = "the wrench to reach \"" + pipe->name() + "\"";
            ctx.actions.push(rt::automation::drag(*wrench, Aim::at(pipe), 0.5));
            ctx.actions.push(rt::automation::wait_for(0.1));
            return true;
        }
        return false;
    }

    bool tap_old_pipe(AutoplayContext& ctx) {
        for (int n = 1; n <= PipeScene::kPipes; ++n) {
            const std::string pipe = numbered("pipe", n);
            if (!tap_if_ready(ctx, pipe)) continue;
            waiting_ = "\"" + pipe + "\" to fall";
            return true;
        }
        return false;
    }

    bool place_new_piece(AutoplayContext& ctx) {
        rt::Engine& e = ctx.engine;
        for (int n = 1; n <= PipeScene::kPipes; ++n) {
            rt::GameObject* piece = e.scene().find(numbered("hint", n));
            rt::GameObject* place = e.scene().find(numbered("item", n));
            if (!place || !ready_to_drag(e, piece)) continue;
            waiting_ = "\"" + piece->name() + "\" to reach its place";
            ctx.actions.push(rt::automation::drag(*piece, Aim::at(place), 0.5));
            return true;
        }
        return false;
    }

    std::string waiting_ = rt::automation::waiting_text("the pipe room to start");
};

[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "PipeScene", [] { return std::make_unique<PipePlayer>(); });

}  // namespace

}  // namespace game
