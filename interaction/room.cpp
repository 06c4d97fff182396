/*
 * Finds an object's room by climbing its parents, passing over a room script that is already
 * pending removal.
 */
#include "interaction/room.h"

namespace game {

Room* Room::of(const rt::GameObject& object) {
    for (const rt::GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* room = dynamic_cast<Room*>(c.get()); room && !room->removal_pending())
                return room;
    return nullptr;
}

}  // namespace game
