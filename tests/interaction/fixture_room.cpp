/*
 * Registers both fixture room components, each with an empty registration body.
 */
#include "tests/interaction/fixture_room.h"

namespace game::testing {

RT_REGISTER(FixtureRoom) {}
RT_REGISTER(OtherFixtureRoom) {}

}  // namespace game::testing
