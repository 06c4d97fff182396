#pragma once
// A level that rises from a fixed bottom as another object grows: each frame its height is
// `height` times the source's own y scale, its bottom edge staying at `bottom` (local y). The
// bathroom's tub water grows about its middle behind the tub; this is the water the child sees
// rising inside the tub as it fills.
#include "runtime/script/script.h"

namespace game {

class FillLevel : public rt::Script {
    RT_COMPONENT(FillLevel)
public:
    rt::ObjectHandle source;
    float bottom = 0;
    float height = 1;

    void update() override;
};

}  // namespace game
