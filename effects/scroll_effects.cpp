#include "effects/scroll_effects.h"

#include <cmath>

#include "runtime/engine.h"
#include "runtime/media/materials.h"
#include "runtime/media/sprite_renderer.h"

namespace game {

RT_REGISTER(bgScrollling) {
    c.field("speed", &bgScrollling::speed);
    c.field("savedOffset", &bgScrollling::savedOffset);
}
RT_REGISTER(ScrollScript) {
    c.field("speed", &ScrollScript::speed);
    c.field("direction", &ScrollScript::direction);
}

void bgScrollling::start() {
    if (const auto* renderer = object().get<rt::SpriteRenderer>()) material_ = renderer->material;
    savedOffset = rt::Materials::global().offset(material_);
}

void bgScrollling::update() {
    // In double: a float product loses the fraction after a few hours of running time.
    const double travelled = engine().clock().game_seconds() * speed;
    const auto x = static_cast<float>(travelled - std::floor(travelled));
    rt::Materials::global().set_offset(material_, {x < 1 ? x : 0, 0});
}

void bgScrollling::on_disable() {
    restore();
}
void bgScrollling::on_stop() {
    restore();
}

// Only a script that has read the offset puts one back: one stopped before its first frame
// would otherwise wipe an offset it never saw. An empty material name is never written.
void bgScrollling::restore() {
    if (started()) rt::Materials::global().set_offset(material_, savedOffset);
}

void ScrollScript::update() {
    const float dt = engine().clock().delta_time();
    object().translate({speed.x * direction.x * dt, speed.y * direction.y * dt, 0});
}

}  // namespace game
