#pragma once
// The level host of the play scene: switches on the chosen level's root and runs the
// celebration when a room has finished.
#include <vector>

#include "runtime/script/script.h"

namespace game {

class Controller : public rt::Script {
    RT_COMPONENT(Controller)
public:
    static rt::Handle<Controller> instance;
    std::vector<rt::ObjectHandle> AllLevels;  // entry i is the root of level i

    void awake() override;
    void start() override;

    // The celebration: advert request in half a second, a cheer, a burst, Next drops in.
    void nextbtn();
    void adddshow();
    void next();

    static constexpr float kNextLandingY = -2.78f;
};

}  // namespace game
