#pragma once
// Runs a scenario's commands frame by frame. Input commands hand their events to the action
// queue; checks and screenshots run between frames and never use one up.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "runtime/automation/actions.h"
#include "runtime/automation/scenario.h"
#include "runtime/platform/driver.h"

namespace rt::automation {

class ScenarioDriver : public Driver {
public:
    // `file` names the scenario in messages. The run fails once the game clock has stood still
    // for `still_clock_limit` real seconds.
    ScenarioDriver(Scenario scenario, std::string file, std::ostream& out,
                   double still_clock_limit = kStillClockSeconds);
    std::optional<int> before_frame(Engine& engine, Platform& platform) override;
    // Only a scenario that waits for or expects an event needs the log in memory.
    bool reads_events() const override;

    static constexpr int kPassed = 0, kFailed = 1, kSyntaxError = 2;
    static constexpr double kStillClockSeconds = 10;

private:
    // Starts one command: queues its actions, or runs it now. A value ends the run.
    std::optional<int> start(const Command& c, Engine& engine, Platform& platform);
    std::optional<int> fail(const std::string& message);
    std::optional<int> check_clock_moves(Engine& engine);
    // The object a pointer command presses; reports and gives nothing when there is none.
    GameObject* pressed(const Selector& s, Engine& engine, bool must_be_active);
    std::optional<Aim> aim(const Target& t, Engine& engine);

    Scenario scenario_;
    std::string file_;
    std::ostream& out_;
    size_t next_ = 0;
    int line_ = 0;
    ActionQueue actions_;
    std::optional<int> ended_;
    double still_clock_limit_;
    bool clock_seen_ = false;
    double last_game_seconds_ = 0, still_since_ = 0;
};

}  // namespace rt::automation
