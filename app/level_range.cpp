/*
 * Reads the valid level numbers out of the loaded scene through its components' field information,
 * and checks a --level against them to word the refusal.
 */
#include "app/level_range.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/scene/scene.h"
#include "runtime/script/registry.h"

namespace app {

std::vector<int> levels_in_scene(rt::Engine& engine, const std::string& host_class,
                                 const std::string& field) {
    std::vector<int> levels;
    for (const auto& object : engine.scene().objects()) {
        for (const auto& component : object->components()) {
            const rt::ComponentInfo& info = component->info();
            if (info.name != host_class) continue;
            const rt::FieldInfo* f = info.field(field);
            if (!f) continue;
            const nlohmann::json entries = f->read(component.get());
            // The index is the level number, so null entries leave gaps: [a, null, b] gives 0 and
            // 2.
            for (std::size_t i = 0; entries.is_array() && i < entries.size(); ++i)
                if (!entries[i].is_null()) levels.push_back(static_cast<int>(i));
            // The first host that has the field decides, even when it yields no level.
            return levels;
        }
    }
    return levels;
}

std::string level_problem(int level, const std::vector<int>& levels) {
    if (std::find(levels.begin(), levels.end(), level) != levels.end()) return {};
    const std::string asked = "--level " + std::to_string(level);
    if (levels.empty()) return asked + ": the play scene has no levels";
    // Relies on ascending order. For 0, 1, 2 the span 2 - 0 + 1 equals the size 3, giving "0 to
    // 2"; for 0, 2 the span is 3 but the size 2, giving "0, 2".
    std::string range = std::to_string(levels.front());
    // Levels are numbered without gaps in practice; list them when they are not.
    if (levels.back() - levels.front() + 1 == static_cast<int>(levels.size())) {
        if (levels.size() > 1) range += " to " + std::to_string(levels.back());
    } else {
        for (std::size_t i = 1; i < levels.size(); ++i) range += ", " + std::to_string(levels[i]);
    }
    return asked + ": there is no such level (the levels are " + range + ")";
}

}  // namespace app
