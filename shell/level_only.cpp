/*
 * Deactivates its object on waking unless UI::level is in the authored list, so an empty list
 * hides the object in every level.
 */
#include "shell/level_only.h"

#include <algorithm>

#include "shell/ui.h"

namespace game {

RT_REGISTER(LevelOnly) {
    c.field("levels", &LevelOnly::levels);
}

void LevelOnly::awake() {
    if (!shown_in(UI::level)) object().set_active(false);
}

bool LevelOnly::shown_in(int level) const {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace game
