#pragma once
// How the built-in player finishes a level: each room registers a strategy under the name of
// the script class that marks its level (its room manager). While a live, active script of that
// class is in the scene, the player asks the strategy what to do next. A strategy reads the scene
// and queues pointer actions; it never calls a script method.
//
//     [[maybe_unused]] static const bool registered = rt::automation::register_autoplay_strategy(
//         "Bathroom", [] { return std::make_unique<BathroomPlayer>(); });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/automation/actions.h"

namespace rt {
class Engine;
class Script;
}  // namespace rt

namespace rt::automation {

struct AutoplayContext {
    Engine& engine;
    ActionQueue& actions;
    int level = 0;  // the level being played, 0 when unknown
};

// The first text of a strategy's "waiting for", with room for the longer ones it sets later: the
// idle hint asks a kept player again and again while the child waits, and setting the same text
// once more must not grow it.
inline std::string waiting_text(const char* first) {
    std::string text;
    text.reserve(96);
    text = first;
    return text;
}

class AutoplayStrategy {
public:
    virtual ~AutoplayStrategy() = default;
    // Called before a frame when no action is running: queue the next actions, or none to look
    // again next frame.
    virtual void think(AutoplayContext& ctx) = 0;
    // What it waits for now, named when the level makes no progress.
    virtual std::string waiting_for() const = 0;
    // Anything that changes whenever the level moves on. The player also watches scene loads,
    // particle bursts and the whole-number and true/false fields of the level's script.
    virtual std::string progress(Engine&) const { return {}; }
};

using AutoplayStrategyFactory = std::function<std::unique_ptr<AutoplayStrategy>()>;

// False when the name was taken already (the first registration stays).
bool register_autoplay_strategy(const std::string& script_class, AutoplayStrategyFactory factory);
std::vector<std::string> autoplay_strategy_names();

struct FoundStrategy {
    std::string name;
    Script* script = nullptr;  // the live script that selected it
    AutoplayStrategyFactory factory;
};
// The registered strategy whose script is live and active in the scene now, if any.
std::optional<FoundStrategy> find_autoplay_strategy(Engine& engine);

}  // namespace rt::automation
