/*
 * Chains two ping-pong scale tweens on one object: start squeezes x to 0.9 over 0.3 s, and its
 * completion hands over to one that squeezes y to 0.9 over 0.8 s.
 */
#include "effects/jellyeffect.h"

#include "runtime/engine.h"

namespace game {

RT_REGISTER(jellyeffect) {
    // The tween reaches its completion by this name, so it must match the on_complete text in
    // start.
    c.method("scaleeffect", &jellyeffect::scaleeffect);
}

void jellyeffect::start() {
    engine().tweens().scale_to(object(), {.x = 0.9f,
                                          .y = 1,
                                          .time = 0.3f,
                                          .ease = rt::Ease::easeOutElastic,
                                          .loop = rt::LoopType::PingPong,
                                          .on_complete = "scaleeffect"});
}

void jellyeffect::scaleeffect() {
    engine().tweens().scale_to(object(), {.x = 1,
                                          .y = 0.9f,
                                          .time = 0.8f,
                                          .ease = rt::Ease::easeOutElastic,
                                          .loop = rt::LoopType::PingPong});
}

}  // namespace game
