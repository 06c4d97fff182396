// The window's one rule and one row: the duster wipes a smudge one step per movement and the room
// counts it; while the duster is held, the smudges still to wipe show their hints.
#include "interaction/contact_rules.h"
#include "interaction/dg_rules.h"
#include "interaction/hints.h"
#include "runtime/engine.h"
#include "tests/test_room/window_room.h"

namespace game::testing {

namespace {

void count_wiped(Room& room, rt::GameObject&) {
    room.as<WindowRoom>().smudge_wiped();
}

void window_rows(Room& room, rt::GameObject& held, bool press) {
    show_tagged_hints(held.engine().scene(), room.as<WindowRoom>().respawns, "walldust", 0, press);
}

[[maybe_unused]] const bool rub = add_rub_rule<WindowRoom>({.tool = "duster",
                                                            .dirt_tag = "walldust",
                                                            .shrink_child = 0,
                                                            .fade_foam = false,
                                                            .report = count_wiped});
[[maybe_unused]] const bool rows = add_dg_rows<WindowRoom>({.apply = window_rows});

}  // namespace

}  // namespace game::testing
