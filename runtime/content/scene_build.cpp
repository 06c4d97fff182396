/*
 * Builds scene objects from expanded descriptions in two passes that share one queue. The first
 * walks the tree, makes each object before its children and queues a record for each component;
 * the second goes through the queue and writes the fields. The records hold plain pointers into
 * the descriptions and their JSON, so these must stay alive and unmoved until the second pass
 * ends. A throw undoes nothing: the caller removes the roots. Errors from field checks carry no
 * place, so they are rethrown with the file, object path and key.
 */
#include "runtime/content/scene_build.h"

#include "runtime/content/content_error.h"
#include "runtime/content/scene_loader.h"
#include "runtime/scene/scene.h"
#include "runtime/script/brief.h"
#include "runtime/script/field_checks.h"
#include "runtime/script/registry.h"

namespace rt {

namespace {
using json = nlohmann::json;

// What a transform may hold: far beyond any room, and never a number that turns infinite as a
// float. A negative scale would mirror the picture and its collider apart.
struct Range {
    double lo, hi;
};
constexpr Range kPlace{-kMaxFieldNumber, kMaxFieldNumber};
constexpr Range kScale{0, 10000};

float read_number(const json& j, Range range, const ObjectSpec& spec, const char* key) {
    if (!j.is_number())
        throw ContentError(spec.file, spec.path, key, "expected numbers, got " + brief(j));
    try {
        // The range is tested on the JSON number, before it is narrowed to a float.
        check_numbers_within(j, range.lo, range.hi);
    } catch (const FieldError& e) {
        throw ContentError(spec.file, spec.path, key, e.what());
    }
    return j.get<float>();
}

// Two or three numbers; with two, z takes `z_default` (1 for a scale, 0 for the others).
Vec3 read_vec3(const json& j, float z_default, Range range, const ObjectSpec& spec,
               const char* key) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw ContentError(spec.file, spec.path, key, "expected 2 or 3 numbers, got " + brief(j));
    // With z_default 1, [2, 3] becomes {2, 3, 1}; a third number in the file overwrites the
    // default.
    float v[3] = {0, 0, z_default};
    for (std::size_t i = 0; i < j.size(); ++i) v[i] = read_number(j[i], range, spec, key);
    return {v[0], v[1], v[2]};
}

// A component may be switched off in the file unless its class has a field of that name.
bool takes_generic_enabled(const ComponentInfo& info) {
    // Both passes ask this same question, so the key is handled exactly once: by add_component
    // when this is true, as an ordinary field by write_fields_of when it is false.
    return info.field("enabled") == nullptr;
}
}  // namespace

GameObject* SceneBuild::create(const ObjectSpec& spec, GameObject* parent) {
    const json& d = spec.data;
    // The name is read unchecked: SceneExpander has already refused an object without a non-empty
    // string there. A description built another way must keep that rule.
    GameObject* o = scene_.create(d["name"].get<std::string>(), parent);
    // Recorded before anything below can throw, so a half-built root is still in roots().
    if (!parent) roots_.push_back(o);
    if (auto tag = d.find("tag"); tag != d.end()) {
        if (!tag->is_string() || tag->get<std::string>().empty())
            throw ContentError(spec.file, spec.path, "tag",
                               "expected a tag name, got " + brief(*tag));
        o->set_tag(tag->get<std::string>());
    }
    if (auto active = d.find("active"); active != d.end()) {
        if (!active->is_boolean())
            throw ContentError(spec.file, spec.path, "active", "expected true or false");
        o->set_active(active->get<bool>());
    }
    set_transform(*o, spec);
    if (auto comps = d.find("components"); comps != d.end()) {
        if (!comps->is_array())
            throw ContentError(spec.file, spec.path, "components", "expected a list of components");
        for (std::size_t i = 0; i < comps->size(); ++i) add_component(*o, spec, (*comps)[i], i);
    }
    // Children come after the components of their parent, so the queue holds parents' components
    // before those of their children.
    for (const ObjectSpec& child : spec.children) create(child, o);
    return o;
}

void SceneBuild::set_transform(GameObject& o, const ObjectSpec& spec) {
    const json& d = spec.data;
    if (auto p = d.find("position"); p != d.end())
        o.set_local_position(read_vec3(*p, 0, kPlace, spec, "position"));
    if (auto r = d.find("rotation"); r != d.end()) {
        // One number is the turn in the picture's plane, the usual case in a 2D game.
        o.set_local_euler(r->is_number() ? Vec3{0, 0, read_number(*r, kPlace, spec, "rotation")}
                                         : read_vec3(*r, 0, kPlace, spec, "rotation"));
    }
    if (auto s = d.find("scale"); s != d.end()) {
        if (s->is_number()) {
            const float k = read_number(*s, kScale, spec, "scale");
            // A single number scales the picture's plane only: 2 gives {2, 2, 1}.
            o.set_local_scale({k, k, 1});
        } else {
            o.set_local_scale(read_vec3(*s, 1, kScale, spec, "scale"));
        }
    }
}

void SceneBuild::add_component(GameObject& o, const ObjectSpec& spec, const json& entry,
                               std::size_t index) {
    // Errors use the position in the list, counted from 0, until the type is known; after that
    // they use the type's name.
    const std::string where = "components[" + std::to_string(index) + "]";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        throw ContentError(spec.file, spec.path, where,
                           "expected {\"type\": \"...\", fields...}, got " + brief(entry));
    const std::string type = entry["type"].get<std::string>();
    const ComponentInfo* info = Registry::global().find(type);
    // A registered type without a create function is reported just like one that is not
    // registered.
    if (!info || !info->create)
        throw ContentError(spec.file, spec.path, where, "unknown component type \"" + type + "\"");
    Component* added = o.add_component(info->create());
    if (auto e = entry.find("enabled"); e != entry.end() && takes_generic_enabled(*info)) {
        if (!e->is_boolean())
            throw ContentError(spec.file, spec.path, type + ".enabled", "expected true or false");
        // Inside the batch nothing has woken yet, so no script sees this as a change.
        added->set_enabled(e->get<bool>());
    }
    // The addresses of `spec` and `entry` are kept, not copies, so the caller's vector of
    // descriptions must not grow or be destroyed before write_fields.
    pending_.push_back({&spec, &o, added, info, &entry});
}

void SceneBuild::write_fields() {
    for (const PendingFields& p : pending_) write_fields_of(p);
}

void SceneBuild::write_fields_of(const PendingFields& p) {
    FieldContext ctx;
    // Each component gets its own resolver, which passes the object that owns the component along
    // with the path. It captures this builder and is made for the writes of this call.
    ctx.resolve = [this, from = p.object](const std::string& path) {
        return resolve_object_path(scene_, from, path);
    };
    // nlohmann::json keeps object keys sorted, so fields are written in alphabetical order, not in
    // the order of the file. A key that is absent writes nothing, and the component keeps the
    // value it was created with.
    for (const auto& [key, value] : p.fields->items()) {
        if (key == "type" || (key == "enabled" && takes_generic_enabled(*p.info))) continue;
        const std::string label = p.info->name + "." + key;
        const FieldInfo* f = p.info->field(key);
        if (!f) throw ContentError(p.spec->file, p.spec->path, label, "unknown field");
        try {
            // A value of the wrong kind can surface as a FieldError or as an exception of the JSON
            // library; both end up as a ContentError labelled with type and key.
            f->write(p.component, value, ctx);
        } catch (const FieldError& e) {
            throw ContentError(p.spec->file, p.spec->path, label, e.what());
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(p.spec->file, p.spec->path, label, e.what());
        }
    }
}

}  // namespace rt
