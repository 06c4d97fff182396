#pragma once
// Selectors: how a scenario or the built-in player names a scene object or a script field.
//
//   name  "name with spaces"    the active object of that name, else an inactive one
//   tag:T  tag:T#K              the first (K-th, from 1) active object with that tag, scene order
//   S/K  S/..                   child K (from 0) of S, the parent of S
//   Class.field  Class.field[i] a field of the live instance of a script class, a class-wide
//                               field, or a field of a global class (GameManager); a field that
//                               holds an object or a component selects that object
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {
class Engine;
class GameObject;
class Script;
struct ComponentInfo;
struct FieldInfo;
}  // namespace rt

namespace rt::automation {

struct Selector {
    enum class Kind { Name, Tag, Field };
    Kind kind = Kind::Name;
    std::string name;   // object name, tag, or class name
    std::string field;  // Kind::Field
    int tag_index = 1;  // K of tag:T#K
    std::optional<int> field_index;
    std::vector<int> steps;  // child indexes; kParent for `..`
    std::string text;        // as written, for messages

    static constexpr int kParent = -1;
};

// Reads a selector at text[pos]; stops before a `.` that is not part of it (the property of a
// condition) and sets pos there. An error message when it is not a selector.
struct SelectorOrError {
    std::optional<Selector> selector;
    std::string error;
};
SelectorOrError read_selector(const std::string& text, size_t& pos);

// The words that may follow a selector after a dot in a condition.
bool is_property_name(const std::string& word);

struct Resolved {
    GameObject* object = nullptr;
    std::optional<nlohmann::json> value;  // a field selector's value, when it ends at the field
    std::string missing;                  // why nothing was found, when object and value are empty
    bool holds_object = false;            // a field of objects: `object` is what it holds, or null
    // Whether the selector names something; a field holding no object names nothing.
    bool found() const { return object || (value && !holds_object); }
};

Resolved resolve(const Selector& s, Engine& engine);

// The live script of a class: the first on an active object, else the first at all.
Script* live_instance(Engine& engine, const std::string& class_name);
// The same among the scripts that have woken and are not going: what `Class.instance` selects
// for a script class that has no field of that name.
Script* running_instance(Engine& engine, const std::string& class_name);

}  // namespace rt::automation
