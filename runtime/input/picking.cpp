#include "runtime/input/picking.h"

namespace rt {

void Picking::update() {}
BoxCollider* Picking::pick(Vec2) const { return nullptr; }
void Picking::clear() {}

}  // namespace rt
