/*
 * Walks the objects carrying a tag and applies one change to each, leaving the list of them with
 * the caller.
 */
#include "interaction/hints.h"

#include "interaction/appearance.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene.h"

namespace game {

void show_tagged_hints(rt::Scene& scene, std::vector<rt::ObjectHandle>& found,
                       const std::string& tag, int index, bool on) {
    // The list is replaced, not extended, so it describes the latest call only.
    found.clear();
    for (rt::GameObject* o : scene.find_all_with_tag(tag)) {
        found.emplace_back(o);
        show_child(o, index, on);
    }
}

void enable_tagged_colliders(rt::Scene& scene, std::vector<rt::ObjectHandle>& found,
                             const std::string& tag) {
    found.clear();
    for (rt::GameObject* o : scene.find_all_with_tag(tag)) {
        found.emplace_back(o);
        // An object without a box collider is still listed in found; it just has nothing to switch
        // on.
        if (auto* box = o->get<rt::BoxCollider>()) box->set_enabled(true);
    }
}

}  // namespace game
