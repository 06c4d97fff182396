/*
 * Answers the leave question: both buttons hide the popup, and leaving then hands over to
 * RoomHome::gohome, so the popup and the Home button share one way out.
 */
#include "shell/room_leave_popup.h"

#include "runtime/engine.h"
#include "shell/room_home.h"

namespace game {

RT_REGISTER(RoomLeavePopup) {
    c.method("stay", &RoomLeavePopup::stay);
    c.method("leave", &RoomLeavePopup::leave);
}

void RoomLeavePopup::stay() {
    object().set_active(false);
}

void RoomLeavePopup::leave() {
    object().set_active(false);
    // Without a "roomhome" object carrying RoomHome, the popup just closes.
    if (rt::GameObject* home = engine().scene().find("roomhome"))
        if (auto* way_out = home->get<RoomHome>()) way_out->gohome();
}

bool toggle_room_leave(rt::Engine& engine) {
    rt::GameObject* popup = engine.scene().find_any("roomleave");
    if (!popup) return false;
    popup->set_active(!popup->active_self());
    return true;
}

}  // namespace game
