#pragma once
// Squash and stretch: marks a tool the child may now drag.
#include "runtime/script/script.h"

namespace game {

class jellyeffect : public rt::Script {
    RT_COMPONENT(jellyeffect)
public:
    void start() override;
    // The completion of the first squash: from then on the object alternates more slowly.
    void scaleeffect();
};

}  // namespace game
