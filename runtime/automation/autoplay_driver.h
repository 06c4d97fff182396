#pragma once
// The built-in player: the consent and menu road (FlowStrategy) around the levels, each level
// by the strategy its room registered, all through pointer actions, and a watchdog that ends the
// run when nothing moves on for the stall time.
#include <iosfwd>
#include <memory>
#include <optional>

#include "runtime/automation/actions.h"
#include "runtime/automation/automation.h"
#include "runtime/automation/flow_strategy.h"
#include "runtime/automation/watchdog.h"
#include "runtime/platform/driver.h"
#include "runtime/script/script.h"

namespace rt::automation {

class AutoplayDriver : public Driver {
public:
    AutoplayDriver(const AutoplayOptions& options, std::ostream& out);
    std::optional<int> before_frame(Engine& engine, Platform& platform) override;
    // Its watchdog counts the events as progress, and its strategies may test them.
    bool reads_events() const override { return true; }

private:
    void follow_level_strategy(Engine& engine);
    // Built into a buffer kept between frames: the player runs every frame and must not make
    // allocations of its own there (they are counted with the game's).
    const std::string& fingerprint(Engine& engine);
    std::string where(Engine& engine) const;
    std::optional<int> stop(int code, const std::string& message);

    AutoplayOptions options_;
    std::ostream& out_;
    FlowStrategy flow_;
    Watchdog watchdog_;
    ActionQueue actions_;
    std::unique_ptr<AutoplayStrategy> level_;
    std::string level_name_;
    Handle<Component> level_script_;
    std::string fingerprint_;
};

}  // namespace rt::automation
