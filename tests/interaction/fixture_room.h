#pragma once
// Room managers that only the interaction tests attach: the rules and rows the tests register are
// kept under their names, so they never meet a real room's, and a second room shows that two
// rooms do not see each other's rules.
#include "interaction/room.h"

namespace game::testing {

class FixtureRoom : public Room {
    RT_COMPONENT(FixtureRoom)
};

class OtherFixtureRoom : public Room {
    RT_COMPONENT(OtherFixtureRoom)
};

}  // namespace game::testing
