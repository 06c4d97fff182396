/*
 * Keeps a map from script class names to strategy factories and finds the entry whose script is
 * live and active in the scene. Rooms fill it at start-up, and the driver queries it as levels
 * come and go.
 */
#include "runtime/automation/autoplay_strategy.h"

#include <map>

#include "runtime/automation/selector.h"
#include "runtime/script/script.h"

namespace rt::automation {

namespace {
std::map<std::string, AutoplayStrategyFactory>& strategies() {
    // Created on first use, because registrations run during the static initialisation of other
    // source files, whose order is not fixed.
    static std::map<std::string, AutoplayStrategyFactory> all;
    return all;
}
}  // namespace

bool register_autoplay_strategy(const std::string& script_class, AutoplayStrategyFactory factory) {
    if (!factory) return false;
    return strategies().emplace(script_class, std::move(factory)).second;
}

std::vector<std::string> autoplay_strategy_names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : strategies()) out.push_back(name);
    return out;
}

std::optional<FoundStrategy> find_autoplay_strategy(Engine& engine) {
    // The map is sorted by name, so if two registered scripts are active at once the
    // alphabetically first wins.
    for (const auto& [name, factory] : strategies()) {
        Script* s = live_instance(engine, name);
        if (s && s->object().active_in_hierarchy()) return FoundStrategy{name, s, factory};
    }
    return std::nullopt;
}

}  // namespace rt::automation
