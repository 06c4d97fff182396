#pragma once
// A scenario file read into commands. One command a line; `#` at the start of a word begins a
// comment. The language is described for testers in docs/automation.md.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "runtime/automation/condition.h"
#include "runtime/automation/selector.h"
#include "runtime/scene/math.h"

namespace rt::automation {

// Where a pointer command goes: an object, or a world point written X,Y.
struct Target {
    std::optional<Selector> selector;
    Vec3 point;
};

struct Command {
    enum class Kind {
        Wait,
        WaitFrames,
        WaitUntil,
        Tap,
        TapEach,
        Press,
        MoveTo,
        Release,
        Drag,
        Rub,
        Key,
        Expect,
        Screenshot
    };
    Kind kind = Kind::Wait;
    int line = 0;
    Selector subject;                    // tap, press, drag, rub: what is pressed
    Target target;                       // move_to, drag: where to; rub: what to rub (a selector)
    double seconds = 0;                  // wait; drag: over; rub: for
    std::optional<Condition> condition;  // wait_until, expect; rub: until
    double within = 30;
    int key_code = 0;
    int frames = 0;      // wait_frames
    std::string path;    // screenshot
    std::string prefix;  // tap_each: the objects' names before the character
};

struct ScenarioError {
    int line = 0;
    std::string message;
};

struct Scenario {
    std::vector<Command> commands;
    std::optional<ScenarioError> error;  // the first syntax error; commands are then incomplete
};

Scenario parse_scenario(std::istream& in);
Scenario parse_scenario_text(const std::string& text);

}  // namespace rt::automation
