#pragma once
// Scrollers: a background whose texture slides across it, and an object that drifts steadily.
#include <string>

#include "runtime/scene/math.h"
#include "runtime/script/script.h"

namespace game {

// Slides the main texture of the renderer's shared material sideways, `speed` texture widths a
// second. The position follows the game's running time, so backgrounds of the same speed scroll
// in step whenever they appeared; every renderer sharing the material scrolls with it. The
// offset found at start is put back whenever the script stops, so the material is left as it
// was for the next scene. A renderer without a material has nothing to scroll.
class bgScrollling : public rt::Script {
    RT_COMPONENT(bgScrollling)
public:
    float speed = 0;

    void start() override;
    void update() override;
    void on_disable() override;
    void on_stop() override;

private:
    void restore();

    rt::Vec2 savedOffset;
    // The material read at start: the one to put back, even once the renderer is being destroyed
    // along with this script.
    std::string material_;
};

// Moves its object along its own (possibly turned) axes by speed × direction units a second.
// It never stops or wraps: whatever it carries drifts away for good.
class ScrollScript : public rt::Script {
    RT_COMPONENT(ScrollScript)
public:
    rt::Vec2 speed{3, 0};
    rt::Vec2 direction{-1, 0};

    void update() override;
};

}  // namespace game
