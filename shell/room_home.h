#pragma once
// The way out of a room: the Home button ("roomhome") of the play scene goes back to the level
// selection; the back key opens the leave-the-room popup (shell/room_leave_popup.h) first, and
// on an advert card it closes the card instead.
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
