#pragma once
// Class descriptions of components and scripts: the type name scenes use, a factory, the field
// table (authored fields, read and written by name) and the methods reachable by named calls.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/script/arg.h"

namespace rt {

// Thrown by a field writer when the value does not fit; the loader adds file and object path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a field writer turns a reference into an object while a scene file is read.
struct FieldContext {
    std::function<GameObject*(const std::string& path)> resolve;
};

struct FieldInfo {
    std::string name;
    std::string type;
    bool is_static = false;  // class-wide: one value for every instance
    std::function<nlohmann::json(const Component*)> read;
    std::function<void(Component*, const nlohmann::json&, const FieldContext&)> write;
    // For fields that hold objects or components: the objects held, in order; otherwise empty.
    std::function<std::vector<GameObject*>(const Component*)> objects;
};

struct MethodInfo {
    std::string name;
    // Calls the method; false when the argument does not fit (then nothing was called).
    std::function<bool(Component&, const Arg&)> call;
};

struct ComponentInfo {
    std::string name;
    bool is_script = false;
    // A game-wide object that is no component (GameManager): class-wide fields only, and no
    // `create`, so scenes cannot attach it. Checks and dumps still read its fields by name.
    bool is_global = false;
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;

    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

// Makes a class's description (its static_info()): built once, the first time it is called.
using ClassInfoMaker = const ComponentInfo& (*)();

class Registry {
public:
    static Registry& global();
    // Every class registers itself while the program starts, but its description (the field
    // and method tables) is built only when the class is first looked up: building all of them
    // came before the window's first frame, and a start uses few of them that early.
    bool add(const std::string& name, ClassInfoMaker make);
    const ComponentInfo* find(const std::string& name) const;
    std::vector<const ComponentInfo*> all() const;

private:
    std::map<std::string, ClassInfoMaker> classes_;
};

}  // namespace rt
