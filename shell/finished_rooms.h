#pragma once
// The rooms a child has finished, for the stars on the level selection. They are kept in the
// store ("room_done.N 1"), so they outlast the run: a phone ends a background app at will. A
// store from before stars were kept has no such keys and reads as no stars.
#include <set>
#include <string>

namespace rt {
class EventLog;
class Services;
class Store;
}  // namespace rt

namespace game {

// What the selection reads: the rooms loaded from the store and finished since. Changing it
// changes the stars shown, not the store (tests lay out a selection with it).
std::set<int>& finished_rooms();

// The store key that marks a room finished.
std::string finished_room_key(int room);
// Replaces what is in memory with the rooms the store marks finished (0..kMaxStoredRoom).
void load_finished_rooms(const rt::Store& store);
// Marks a room finished, in memory and in the store (logged, so the browser saves it at once).
void remember_finished_room(rt::Services& services, rt::EventLog& log, int room);
// A parent asked to start afresh: no room shows a star, now or at the next launch.
void forget_stars(rt::Services& services, rt::EventLog& log);
// Tests only: as a new process with an empty store has it.
void forget_finished_rooms();

// Room numbers past this are neither read nor written: the store holds no unbounded list.
constexpr int kMaxStoredRoom = 99;

}  // namespace game
