#pragma once
// Telling an object's scripts about a contact or a press. Handlers may add or remove components
// or destroy objects while they run: components added meanwhile are not told, removed ones stay
// in the list until the frame's end (so counting along it is safe and copies nothing), and a
// guard asked before every call ends the round once the thing being told about is gone.
#include "runtime/scene/game_object.h"
#include "runtime/script/script.h"

namespace rt {

// A script that may be told something now: enabled, not being removed, on an active object.
inline bool reachable(const Script& s) {
    return s.enabled() && !s.removal_pending() && s.object().active_in_hierarchy() &&
           !s.object().destroy_pending();
}

template <class Guard, class Call>
void tell_scripts(GameObject& object, Guard&& still_on, Call&& call) {
    const auto& components = object.components();
    for (std::size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
        if (!still_on()) return;
        // Held while it runs, whatever the handler does to the list.
        const std::shared_ptr<Component> c = components[i];
        if (!c->is_script()) continue;
        auto& script = static_cast<Script&>(*c);
        if (reachable(script)) call(script);
    }
}

}  // namespace rt
