#include "runtime/physics/physics.h"

namespace rt {

void Physics::step(float) {}
void Physics::forget(const BoxCollider&) {}
void Physics::clear() {}

}  // namespace rt
