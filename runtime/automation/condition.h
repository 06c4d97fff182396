#pragma once
// Conditions that scenarios expect and wait for, and that player strategies may test:
//
//   S.PROPERTY OP VALUE     a property of the selected object (or `S PROPERTY OP VALUE`)
//   S.PROPERTY OP T.PROPERTY   two objects' number properties ("level2.left >= level1.right")
//   S.PROPERTY              a true/false property, meaning `== true`
//   Class.field OP VALUE    a script or global field
//   scene OP N              the build index of the current scene
//   event KIND [VALUE] [count OP N]   the event log; without count: at least one
//
// OP is one of == != < <= > >=. Numbers compare with a tolerance of 1e-3 (rotations as angles,
// so 359.9995 == 0); true and false compare only with == and !=.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/automation/selector.h"
#include "runtime/automation/tokens.h"

namespace rt::automation {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
std::optional<Op> parse_op(const std::string& word);

// A value written in a scenario: a number, true/false, null, or a text.
using Value = std::variant<double, bool, std::nullptr_t, std::string>;
Value parse_value(const std::string& word);

// Compares what was read with a written value; false when they cannot be compared.
bool compare(const nlohmann::json& got, Op op, const Value& want, bool as_angle = false);

struct Condition {
    enum class Kind { Property, Field, Scene, Event };
    Kind kind = Kind::Property;
    Selector subject;
    std::string property;  // Kind::Property
    Op op = Op::Eq;
    Value value = true;
    // `S.PROPERTY OP T.PROPERTY`: the value is read from another object when the check is made.
    std::optional<Selector> value_subject;
    std::string value_property;
    std::string event_kind, event_value;  // Kind::Event
    bool event_is_call = false;           // `event nextbtn`: a named call of that method
    std::string text;                     // as written, for messages
};

struct ConditionOrError {
    std::optional<Condition> condition;
    std::string error;
};
// Reads a condition from words[i...]; advances i past it.
ConditionOrError read_condition(const std::vector<Word>& words, size_t& i);

struct Outcome {
    bool holds = false;
    std::string got;       // what was there, for messages
    bool missing = false;  // the selector found nothing (and the property is not `exists`)
};
Outcome evaluate(const Condition& c, Engine& engine);

// The event kinds the engine and game log; any other word after `event` is a method name.
bool is_event_kind(const std::string& word);

}  // namespace rt::automation
