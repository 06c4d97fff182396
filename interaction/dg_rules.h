#pragma once
// What the rooms add to the tool drag controller, registered from each room's own files for that
// room (interaction/rule_book.h); the controller asks only the rules of the room its object is in:
//  - press and release rows: what holding one of the room's things shows and hides, one function
//    a room (a second is refused at start-up);
//  - snap tests: run on every drag frame, each for the names it knows.
#include <string_view>

#include "interaction/room.h"
#include "interaction/rule_book.h"

namespace rt {
class GameObject;
}

namespace game {

class dg;

struct DgRows {
    void (*apply)(Room& room, rt::GameObject& held, bool press);
};

// `held` is the controller of the dragged object, after this frame's move.
using DgSnap = void (*)(Room& room, dg& held);

RuleBook<DgRows>& dg_rows();
RuleBook<DgSnap>& dg_snaps();

// For a room's static registration: `[[maybe_unused]] const bool rows = add_dg_rows<R>(...)`.
bool add_dg_rows(std::string_view room, DgRows rows);
bool add_dg_snap(std::string_view room, DgSnap snap);
template <class R>
bool add_dg_rows(DgRows rows) {
    return add_dg_rows(R::static_info().name, rows);
}
template <class R>
bool add_dg_snap(DgSnap snap) {
    return add_dg_snap(R::static_info().name, snap);
}

}  // namespace game
