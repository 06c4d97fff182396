#pragma once
// The drop catcher: whatever falling 2D body collides with this object's box leaves the scene.
#include "runtime/script/script.h"

namespace game {

class Destroy : public rt::Script {
    RT_COMPONENT(Destroy)
public:
    void on_collision_start_2d(rt::BoxCollider& other) override;
};

}  // namespace game
