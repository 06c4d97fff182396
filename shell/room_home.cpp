#include "shell/room_home.h"

#include "runtime/engine.h"
#include "shell/game_manager.h"
#include "shell/house_ad_service.h"
#include "shell/room_leave_popup.h"
#include "shell/scenes.h"

namespace game {

RT_REGISTER(RoomHome) {
    c.method("gohome", &RoomHome::gohome);
}

void RoomHome::update() {
    rt::Engine& e = engine();
    if (!e.input().key_went_down(rt::kKeyEscape)) return;
    // A card over the room takes the key first: the child is back where they were.
    if (e.services().ads().showing()) {
        if (auto* house = dynamic_cast<HouseAdService*>(&e.services().ads())) house->close();
        return;
    }
    // The back gesture is easy to make by accident: it asks first, and a second press closes
    // the question again.
    if (!toggle_room_leave(e)) gohome();
}

void RoomHome::gohome() {
    // The same road as Next: through the consent scene to the menu, which opens on the
    // selection while this flag is set.
    GameManager::Instance().endlevel = true;
    engine().load_scene(kConsentScene);
}

}  // namespace game
