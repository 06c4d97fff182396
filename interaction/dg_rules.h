#pragma once
// What the rooms add to the tool drag controller, registered from each room's own files:
//  - press and release rows: what holding one of the room's things shows and hides; they apply
//    while the room's game-wide flag is set, room by room in rank order (more than one flag can
//    be set: the bathroom sets the toilet's when it ends);
//  - snap tests: run on every drag frame whatever room runs, each for the names it knows.
#include "interaction/rule_book.h"
#include "shell/game_manager.h"

namespace rt {
class GameObject;
}

namespace game {

class dg;

struct DgRows {
    bool GameManager::*room_flag;
    void (*apply)(rt::GameObject& held, bool press);
};

// `held` is the controller of the dragged object, after this frame's move.
using DgSnap = void (*)(dg& held);

RuleBook<DgRows>& dg_rows();
RuleBook<DgSnap>& dg_snaps();

// For a room's static registration: `[[maybe_unused]] const bool registered = add_dg_rows(...)`.
bool add_dg_rows(int rank, DgRows rows);
bool add_dg_snap(int rank, DgSnap snap);

}  // namespace game
