#pragma once
// The assets overlay that gives the game the test room: exactly what docs/rooms.md says a new
// room adds to the shared content, made from the game's own scene files so that it never goes
// stale: the room's level file, one include and one AllLevels entry in the play scene, one level
// button (and its picture) in the menu.
#include <string>

namespace game::testing {

constexpr int kTestRoomLevel = 11;

// Writes the overlay into `dir` (a fresh folder of the test's own). Throws on a file it cannot
// read or write.
void write_test_room_overlay(const std::string& dir);

}  // namespace game::testing
