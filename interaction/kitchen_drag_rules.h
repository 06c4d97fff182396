#pragma once
// What the kitchen-family rooms add to the item drag controller (KitchenDrag), registered from
// each room's own files for that room (interaction/rule_book.h); the controller asks only the
// rules of the room the held object is in, and two rules of a room for the same thing are
// refused at start-up:
//  - rows: what pressing and releasing one of the room's things does (show its hand pointer,
//    half-show its outline, pause its tweens, set a held scale). A row is chosen by the held
//    object's tag, its name, or its name as base + n of a numbered family; every matching row
//    applies, in the order added, after the controller's own press or release work;
//  - snap families: items base + n that drop into their outlines hint base + n when held near
//    them. The controller runs the test; the family names the new parent and the room call.
#include <string>
#include <string_view>
#include <vector>

#include "interaction/room.h"
#include "interaction/rule_book.h"
#include "runtime/scene/game_object.h"

namespace rt {
class GameObject;
class Scene;
}  // namespace rt

namespace game {

class KitchenDrag;

struct KitchenDragRow {
    std::string_view tag;   // matches the held object's tag; when empty, `name` decides
    std::string_view name;  // the held object's name, or its base when `count` is set
    int count = 0;          // numbered: the names are name + 1 .. name + count
    // `n` is the number the name matched (0 for a tag or an exact name); `press` false on release.
    void (*apply)(Room& room, KitchenDrag& held, int n, bool press) = nullptr;

    // The number matched: 0 for a tag or an exact name, n for a numbered name, -1 for no match.
    int match(const rt::GameObject& held) const;
};

struct KitchenSnapFamily {
    std::string_view items;  // "item": the items are item1 .. item<count>
    std::string_view hints;  // "hint": the outline of item n is hint n
    int count = 0;
    std::string_view parent;  // collects the placed items; empty: the item keeps its parent
    // The room call, made once the item is placed: invisible where it was dropped, its outline
    // opaque, its controller and collider going, reparented.
    void (*placed)(Room& room, KitchenDrag& held) = nullptr;
};

RuleBook<KitchenDragRow>& kitchen_drag_rows();
RuleBook<KitchenSnapFamily>& kitchen_snap_families();

// For a room's static registration: `[[maybe_unused]] const bool rows = add_kitchen_row<R>(...)`.
bool add_kitchen_row(std::string_view room, KitchenDragRow row);
bool add_kitchen_snap_family(std::string_view room, KitchenSnapFamily family);
template <class R>
bool add_kitchen_row(KitchenDragRow row) {
    return add_kitchen_row(R::static_info().name, row);
}
template <class R>
bool add_kitchen_snap_family(KitchenSnapFamily family) {
    return add_kitchen_snap_family(R::static_info().name, family);
}

// Helpers for rows. The sprite of the object named `name` on or off.
void show_pointer(rt::Scene& scene, const std::string& name, bool on);
// Finds every active object with the tag, keeps the list in `found`, and switches on or off the
// sprite of each (of its child `child`, when that is 0 or more).
void show_tagged_pointers(rt::Scene& scene, std::vector<rt::ObjectHandle>& found,
                          const std::string& tag, bool on, int child = -1);
// The outline of a held item: half-shown while held, hidden again on release.
void show_outline(rt::Scene& scene, const std::string& name, bool held);

}  // namespace game
