/*
 * Takes a JSON snapshot of the running engine by walking the scene's objects and, for each
 * component, the field table of its class. Instance fields are read against the component itself,
 * while static fields belong to no object and are gathered from the class registry.
 * write_state_dump turns the snapshot into text and hands it to the file writer.
 */
#include "runtime/content/state_dump.h"

#include <fstream>
#include <iostream>

#include "runtime/content/builtin_components.h"
#include "runtime/content/file_write.h"
#include "runtime/engine.h"
#include "runtime/script/registry.h"

namespace rt {

namespace {
using json = nlohmann::json;

json vec(const Vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// A field whose reader fails says so in the dump instead of ending it.
json read_field(const FieldInfo& f, const Component* c) {
    try {
        // For a static field c is null, so its reader must not touch the component.
        return f.read(c);
    } catch (const std::exception& e) {
        return json{{"unreadable", e.what()}};
    }
}

// Static fields are skipped here because dump_statics lists them under the class, which saves
// repeating them for each instance.
json dump_component(const Component& c) {
    const ComponentInfo& info = c.info();
    json fields = json::object();
    for (const FieldInfo& f : info.fields)
        if (!f.is_static) fields[f.name] = read_field(f, &c);
    return json{{"type", info.name},
                {"enabled", c.enabled()},
                {"removal_pending", c.removal_pending()},
                {"fields", std::move(fields)}};
}

json dump_statics() {
    json out = json::object();
    for (const ComponentInfo* info : Registry::global().all()) {
        json fields = json::object();
        for (const FieldInfo& f : info->fields)
            if (f.is_static) fields[f.name] = read_field(f, nullptr);
        // A class without static fields gets no entry, so a name missing from "statics" does not
        // mean the class is unregistered.
        if (!fields.empty()) out[info->name] = std::move(fields);
    }
    return out;
}
}  // namespace

json dump_object(const GameObject& o) {
    json children = json::array();
    // Children appear by name only, so dumping one object does not descend into its subtree.
    // Siblings may share a name; the order is that of children().
    for (const GameObject* c : o.children()) children.push_back(c->name());
    json components = json::array();
    for (const auto& c : o.components()) components.push_back(dump_component(*c));
    return json{{"name", o.name()},
                {"path", o.path()},
                {"tag", o.tag()},
                {"active_self", o.active_self()},
                {"active", o.active_in_hierarchy()},
                {"kept_across_loads", o.kept_across_loads()},
                {"local_position", vec(o.local_position())},
                {"position", vec(o.position())},
                {"local_euler", vec(o.local_euler())},
                {"euler", vec(o.euler())},
                {"scale", vec(o.local_scale())},
                {"children", std::move(children)},
                {"components", std::move(components)}};
}

json dump_state(Engine& engine) {
    link_builtin_components();
    json objects = json::array();
    for (const auto& o : engine.scene().objects()) objects.push_back(dump_object(*o));
    return json{{"scene", engine.scene_index()},
                {"time", engine.clock().game_seconds()},
                {"real_time", engine.clock().real_seconds()},
                {"frame", engine.clock().frame()},
                {"objects", std::move(objects)},
                {"statics", dump_statics()}};
}

bool write_state_dump(Engine& engine, const std::string& path) {
    // Indents by two spaces. The replace handler writes U+FFFD for bytes that are not valid UTF-8;
    // the default handler would throw, and one bad string in a script field would cost the whole
    // dump.
    const std::string text =
        dump_state(engine).dump(2, ' ', false, json::error_handler_t::replace) + '\n';
    std::string error;
    if (write_file_whole(path, text, error)) return true;
    std::cerr << "tidyup: " << error << " (the state dump)\n";
    return false;
}

}  // namespace rt
