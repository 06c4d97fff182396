#pragma once
// Telling an object's scripts about a contact or a press. Handlers may add or remove components
// or destroy objects while they run, so the calls go over a snapshot of the components, and a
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
    const auto components = object.components();
    for (const auto& c : components) {
        if (!still_on()) return;
        if (!c->is_script()) continue;
        auto& script = static_cast<Script&>(*c);
        if (reachable(script)) call(script);
    }
}

}  // namespace rt
