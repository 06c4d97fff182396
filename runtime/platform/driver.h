#pragma once
// Something that drives a run from outside: a scenario file or the built-in player. It is asked
// before every frame and may inject input through the platform's entry points of Input.
#include <optional>

namespace rt {

class Engine;
class Platform;

class Driver {
public:
    virtual ~Driver() = default;
    // Called after the platform's events are in and before the frame runs. A value ends the run
    // with that exit code.
    virtual std::optional<int> before_frame(Engine& engine, Platform& platform) = 0;
    // Called after the frame has run and been drawn.
    virtual std::optional<int> after_frame(Engine&, Platform&) { return std::nullopt; }
    // Whether it looks at the event log; only then does a run keep the events in memory.
    virtual bool reads_events() const { return false; }
};

}  // namespace rt
