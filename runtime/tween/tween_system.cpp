#include "runtime/tween/tween_system.h"

namespace rt {

void TweenSystem::update() {}
void TweenSystem::clear() {}

}  // namespace rt
