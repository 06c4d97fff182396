#pragma once
// The way out of a room: the Home button ("roomhome") of the play scene and the back key. Both
// go back to the level selection; the back key on an advert card closes the card instead.
#include "runtime/script/script.h"

namespace game {

class RoomHome : public rt::Script {
    RT_COMPONENT(RoomHome)
public:
    void update() override;
    // The Home button's tap: back to the menu, which opens on the level selection.
    void gohome();
};

}  // namespace game
