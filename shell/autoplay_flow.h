#pragma once
// What the built-in player needs to know of the road around the levels: the names of the
// buttons of the consent screen, the menu and the end of a level, and which level the play
// scene opened.
#include "runtime/automation/flow_names.h"

namespace game {

rt::automation::FlowNames autoplay_flow_names();

}  // namespace game
