#pragma once
// The level host of the play scene: switches on the chosen level's root, knows that root and its
// room manager (the one active room), sets the game-wide room flags from that room, and runs the
// celebration when a room has finished.
#include <vector>

#include "runtime/script/script.h"

namespace game {

class Room;

class Controller : public rt::Script {
    RT_COMPONENT(Controller)
public:
    static rt::Handle<Controller> instance;
    std::vector<rt::ObjectHandle> AllLevels;  // entry i is the root of level i
    rt::ObjectHandle level_root;              // the root switched on, once start has run

    // The room manager of the level that runs, if its root has one.
    Room* room() const { return room_.get(); }

    void awake() override;
    void start() override;

    // The celebration: advert request in half a second, a cheer, a burst, Next drops in.
    void nextbtn();
    void adddshow();
    void next();

    static constexpr float kNextLandingY = -2.78f;

private:
    rt::Handle<Room> room_;
};

}  // namespace game
