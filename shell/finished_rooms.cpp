#include "shell/finished_rooms.h"

#include "runtime/services/services.h"

namespace game {

namespace {
std::set<int>& rooms() {
    static std::set<int> finished;
    return finished;
}
}  // namespace

std::set<int>& finished_rooms() {
    return rooms();
}

std::string finished_room_key(int room) {
    return "room_done." + std::to_string(room);
}

void load_finished_rooms(const rt::Store& store) {
    rooms().clear();
    for (int room = 0; room <= kMaxStoredRoom; ++room)
        if (store.get(finished_room_key(room), 0) == 1) rooms().insert(room);
}

void remember_finished_room(rt::Services& services, rt::EventLog& log, int room) {
    const bool known = !rooms().insert(room).second;
    if (room < 0 || room > kMaxStoredRoom) return;
    // A second finish of the same room writes nothing: the star is already kept.
    if (known && services.store().get(finished_room_key(room), 0) == 1) return;
    services.store_int(log, finished_room_key(room), 1);
}

void forget_stars(rt::Services& services, rt::EventLog& log) {
    rooms().clear();
    // The store keeps no way to drop a key: a 0 reads as not finished.
    for (int room = 0; room <= kMaxStoredRoom; ++room)
        if (services.store().get(finished_room_key(room), 0) != 0)
            services.store_int(log, finished_room_key(room), 0);
}

void forget_finished_rooms() {
    rooms().clear();
}

}  // namespace game
