#pragma once
// The hints a room shows while something is held: every active object with a tag shows or hides
// one of its children.
#include <string>
#include <vector>

#include "runtime/scene/game_object.h"

namespace rt {
class Scene;
}

namespace game {

// Finds every active object with the tag, keeps the list in `found` (the room's scratch list),
// and shows or hides child `index` of each.
void show_tagged_hints(rt::Scene& scene, std::vector<rt::ObjectHandle>& found,
                       const std::string& tag, int index, bool on);

// Finds every active object with the tag, keeps the list in `found`, and switches on the box
// collider of each, so the tool of the step that begins can touch them.
void enable_tagged_colliders(rt::Scene& scene, std::vector<rt::ObjectHandle>& found,
                             const std::string& tag);

}  // namespace game
