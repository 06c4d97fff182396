/*
 * Finds classes, fields and methods by name and turns a named call's argument into text. The
 * registry maps each class name to a maker function, and find() and all() call it to obtain the
 * description.
 */
#include "runtime/script/registry.h"

#include <cstdio>
#include <cstdlib>

namespace rt {

const FieldInfo* ComponentInfo::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentInfo::method(const std::string& n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

Registry& Registry::global() {
    // Classes register from static initialisers in several .cpp files, whose relative order is not
    // fixed, so the registry is created on first use.
    static Registry registry;
    return registry;
}

bool Registry::add(const std::string& name, ClassInfoMaker make) {
    auto [it, fresh] = classes_.emplace(name, make);
    // Adding the same maker twice is harmless.
    if (!fresh && it->second != make) {
        // Two classes under one name: scene files and checks would reach the wrong one.
        std::fprintf(stderr, "tidyup: two component classes are named \"%s\"\n", name.c_str());
        std::abort();
    }
    return true;
}

const ComponentInfo* Registry::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second();
}

std::vector<const ComponentInfo*> Registry::all() const {
    std::vector<const ComponentInfo*> out;
    for (const auto& [name, make] : classes_) out.push_back(&make());
    return out;
}

std::string describe(const Arg& a) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return std::to_string(i); }
        // Goes through JSON for short text: 0.5f gives "0.5", where std::to_string would give
        // "0.500000".
        std::string operator()(float f) const { return nlohmann::json(f).dump(); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const ObjectHandle& h) const { return h ? h->path() : "null"; }
    };
    return std::visit(V{}, a);
}

}  // namespace rt
