#pragma once
// The popup the back key opens in a room ("roomleave"): the big button stays in the room, the
// small one leaves for the level selection. A second back key closes it again, as on the menu.
#include "runtime/script/script.h"

namespace rt {
class Engine;
}

namespace game {

class RoomLeavePopup : public rt::Script {
    RT_COMPONENT(RoomLeavePopup)
public:
    // "roomstay": the popup goes and the room carries on as it was.
    void stay();
    // "roomgo": back to the selection, as the Home button goes.
    void leave();
};

// Opens the play scene's popup, or closes it when it shows. False when the scene has none, so
// the caller can fall back to leaving at once.
bool toggle_room_leave(rt::Engine& engine);

}  // namespace game
