/*
 * Expands a scene's JSON into trees of ObjectSpec by recursion. expand_scene resets the budgets,
 * reads the file and passes its entries to expand_entry, which sends each to the use, include or
 * plain object case. Uses and includes merge a new body and hand it back to expand_entry one depth
 * further; plain objects recurse into their children. A Scope carries the current file, its
 * templates and the chain of includes down the calls, while the budgets are members drawn down by
 * the whole expansion, so one expander works on one scene at a time.
 */
#include "runtime/content/scene_expand.h"

#include <cstdint>
#include <filesystem>

#include "runtime/content/asset_path.h"
#include "runtime/content/content_error.h"
#include "runtime/content/json_file.h"
#include "runtime/script/brief.h"

namespace rt {

namespace {
using json = nlohmann::json;

// expand_object refuses a key that is not listed here, and expand_include lets only these through
// as overrides.
const char* const kObjectKeys[] = {"name",     "tag",   "active",     "position",
                                   "rotation", "scale", "components", "children"};
// These steer a use entry and are kept off the copy of the template.
const char* const kUseKeys[] = {"use", "vars", "repeat", "var", "from"};

bool is_use_key(const std::string& key) {
    for (const char* k : kUseKeys)
        if (key == k) return true;
    return false;
}

std::string child_path(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Where an entry sits, for errors: its name when it has one yet.
std::string entry_path(const json& entry, const std::string& parent_path) {
    auto it = entry.find("name");
    if (it != entry.end() && it->is_string())
        return child_path(parent_path, it->get<std::string>());
    return parent_path.empty() ? "(root)" : parent_path;
}

// Overrides replace whole keys of the template's object.
void apply_overrides(json& body, const json& entry, bool skip_use_keys, const char* skip_key) {
    for (const auto& [key, value] : entry.items()) {
        // A copied "use" would send the body back to the same template until kMaxDepth stops it,
        // and a copied "include" would look like a file including itself. The template's own use
        // keys stay in the body, so one template can build on another.
        if ((skip_use_keys && is_use_key(key)) || key == skip_key) continue;
        body[key] = value;
    }
}

int whole_number(const json& entry, const char* key, int fallback, int lo, int hi,
                 const std::string& file, const std::string& at) {
    auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    // The type decides, not the value: 3.0 is stored as a floating-point number and is refused.
    if (!it->is_number_integer())
        throw ContentError(file, at, key, "expected a whole number, got " + brief(*it));
    // Read wide first: a narrowing read would take 4294967298 for 2.
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= std::uint64_t(hi)
                          : it->get<std::int64_t>() >= lo && it->get<std::int64_t>() <= hi;
    // The unsigned case tests only `hi`, which is enough while callers pass a `lo` of zero or
    // less; a positive `lo` would not be enforced there.
    if (!fits)
        throw ContentError(
            file, at, key,
            "expected " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + brief(*it));
    return static_cast<int>(it->get<std::int64_t>());
}

// What a value costs to keep: one per value, and one per 32 bytes of text.
std::size_t value_cost(const json& j) {
    if (j.is_string()) return 1 + j.get_ref<const std::string&>().size() / 32;
    // Keys are not counted: {"name": "Box", "scale": [1, 1, 1]} costs 1 for the object, 1 for the
    // text and 4 for the list, 6 in all. A text of 100 bytes costs 1 + 100 / 32 = 4.
    std::size_t cost = 1;
    if (j.is_array() || j.is_object())
        for (const json& e : j) cost += value_cost(e);
    return cost;
}
}  // namespace

bool is_object_key(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

SceneExpander::SceneExpander(std::string assets_dir, TemplateVars globals, std::string overlay_dir)
    : assets_dir_(std::move(assets_dir)),
      globals_(std::move(globals)),
      overlay_dir_(std::move(overlay_dir)) {}

json SceneExpander::read(const std::string& relative, const std::string& from_file,
                         const std::string& at_object) const {
    namespace fs = std::filesystem;
    const fs::path rel(relative);
    bool escapes = rel.empty() || rel.is_absolute();
    // A ".." is refused wherever it stands, even in "a/../b.json", which would end up inside the
    // folder.
    for (const auto& part : rel)
        if (part == "..") escapes = true;
    if (escapes)
        throw ContentError(from_file, at_object, "include",
                           "\"" + relative + "\" must be a path inside the assets folder");
    const std::string path = asset_path(assets_dir_, overlay_dir_, relative);
    json j = read_json_file(path);
    // The globals go in before the document is looked at, so the templates and entries taken from
    // it later already have them.
    substitute(j, globals_, path, "");
    return j;
}

void SceneExpander::substitute(json& j, const TemplateVars& vars, const std::string& file,
                               const std::string& at) const {
    // substitute_vars draws text_budget_ down through the pointer but is not told the file or
    // object, so the place is added here. The shift by 20 turns the limit in bytes into the 64 MiB
    // of the message.
    try {
        substitute_vars(j, vars, &text_budget_);
    } catch (const TextBudgetError& e) {
        throw ContentError(file, at, "",
                           std::string(e.what()) + " pass " +
                               std::to_string(kMaxSubstitutedBytes >> 20) + " MiB in this scene");
    }
}

void SceneExpander::spend(std::size_t cost, const std::string& file, const std::string& at) {
    // Compared before subtracting, because the budget is unsigned and would wrap round to a huge
    // number below zero. A cost equal to what is left still passes.
    if (cost > value_budget_)
        throw ContentError(file, at, "",
                           "the scene expands to more than " + std::to_string(kMaxValues) +
                               " values (repeats inside repeats?)");
    value_budget_ -= cost;
}

std::vector<ObjectSpec> SceneExpander::expand_scene(const std::string& file) {
    // Starting afresh on each call lets one expander take several scenes in turn, even after one
    // of them threw halfway.
    objects_left_ = kMaxObjects;
    value_budget_ = kMaxValues;
    text_budget_ = kMaxSubstitutedBytes;
    tree_depth_ = 0;
    const std::string path = asset_path(assets_dir_, overlay_dir_, file);
    json doc = read(file, path, "");
    if (!doc.is_object()) throw ContentError(path, "", "", "expected a JSON object");
    for (const auto& [key, value] : doc.items())
        if (key != "templates" && key != "objects")
            throw ContentError(path, "", key, "unknown key (a scene has templates and objects)");
    // The chain of includes starts with the scene file itself, so an include that leads back to it
    // is caught.
    Scope scope{path, doc.value("templates", json::object()), {path}};
    if (!scope.templates.is_object())
        throw ContentError(path, "", "templates", "expected an object of named templates");
    const json objects = doc.value("objects", json::array());
    if (!objects.is_array()) throw ContentError(path, "", "objects", "expected a list of objects");
    std::vector<ObjectSpec> roots;
    // One entry may give no object (a repeat of 0) or many; they join the roots in the order of
    // the file.
    for (const json& entry : objects)
        for (ObjectSpec& o : expand_entry(entry, scope, "", 0)) roots.push_back(std::move(o));
    return roots;
}

std::vector<ObjectSpec> SceneExpander::expand_entry(json entry, const Scope& scope,
                                                    const std::string& parent_path, int depth) {
    if (!entry.is_object())
        throw ContentError(scope.file, parent_path, "", "expected an object, got " + brief(entry));
    // Counts templates and includes only: the scene's own entries come in at 0, depth 32 still
    // passes and 33 is refused. This is what ends a template that uses itself.
    if (depth > kMaxDepth)
        throw ContentError(scope.file, entry_path(entry, parent_path), "",
                           "templates and includes nest too deep (a template that uses itself?)");
    if (objects_left_ == 0)
        throw ContentError(scope.file, entry_path(entry, parent_path), "",
                           "the scene expands to more than " + std::to_string(kMaxObjects) +
                               " objects (repeats inside repeats?)");
    // Use and include entries are counted as well as the objects they give: a use with "repeat": 3
    // of a template without children takes 1 + 3 = 4.
    --objects_left_;
    const bool use = entry.contains("use"), include = entry.contains("include");
    if (use && include)
        throw ContentError(scope.file, entry_path(entry, parent_path), "",
                           "an entry either uses a template or includes a file, not both");
    if (use) return expand_use(std::move(entry), scope, parent_path, depth);
    if (include) return expand_include(std::move(entry), scope, parent_path, depth);
    std::vector<ObjectSpec> one;
    one.push_back(expand_object(std::move(entry), scope, parent_path, depth));
    return one;
}

std::vector<ObjectSpec> SceneExpander::expand_use(json entry, const Scope& scope,
                                                  const std::string& parent_path, int depth) {
    const std::string at = entry_path(entry, parent_path);
    const json& use = entry["use"];
    if (!use.is_string()) throw ContentError(scope.file, at, "use", "expected a template name");
    auto tmpl = scope.templates.find(use.get<std::string>());
    if (tmpl == scope.templates.end())
        throw ContentError(scope.file, at, "use", "no template \"" + use.get<std::string>() + "\"");

    TemplateVars vars;
    if (auto v = entry.find("vars"); v != entry.end()) {
        if (!v->is_object()) throw ContentError(scope.file, at, "vars", "expected an object");
        for (const auto& [name, value] : v->items()) vars[name] = value;
    }
    const bool repeated = entry.contains("repeat");
    if (!repeated && (entry.contains("var") || entry.contains("from")))
        throw ContentError(scope.file, at, "var", "\"var\" and \"from\" go with \"repeat\"");
    // Without "repeat" the body is built once; "repeat": 0 is accepted and gives an empty list.
    const int count = whole_number(entry, "repeat", 1, 0, kMaxRepeat, scope.file, at);
    const int from = whole_number(entry, "from", 1, -kMaxFrom, kMaxFrom, scope.file, at);
    std::string var;
    if (repeated) {
        auto v = entry.find("var");
        if (v == entry.end() || !v->is_string() || v->get<std::string>().empty())
            throw ContentError(scope.file, at, "var", "a repeat names its counter, \"var\": \"n\"");
        var = v->get<std::string>();
    }

    std::vector<ObjectSpec> out;
    for (int i = 0; i < count; ++i) {
        // A fresh copy each round: substitution writes into the body, and the next round needs the
        // placeholders back.
        json body = *tmpl;
        if (!body.is_object())
            throw ContentError(scope.file, at, "use",
                               "template \"" + tmpl.key() + "\" is not an object");
        // Overrides go in before substitution, so that values written in the entry can use the
        // variables and the counter too.
        apply_overrides(body, entry, true, "");
        // Set after "vars" was read, so the counter wins over a variable of the same name. With
        // "from": 5 and "repeat": 3 the rounds see 5, 6 and 7.
        if (repeated) vars[var] = from + i;
        substitute(body, vars, scope.file, at);
        // Charged after substitution, so the cost includes what the variables brought in.
        spend(value_cost(body), scope.file, at);
        // The body may itself be a use or an include, hence the way back through expand_entry. The
        // scope is unchanged, so it finds the same templates.
        for (ObjectSpec& o : expand_entry(std::move(body), scope, parent_path, depth + 1))
            out.push_back(std::move(o));
    }
    return out;
}

std::vector<ObjectSpec> SceneExpander::expand_include(json entry, const Scope& scope,
                                                      const std::string& parent_path, int depth) {
    const std::string at = entry_path(entry, parent_path);
    const json& include = entry["include"];
    if (!include.is_string()) throw ContentError(scope.file, at, "include", "expected a file name");
    const std::string relative = include.get<std::string>();
    const std::string path = asset_path(assets_dir_, overlay_dir_, relative);
    // Only the chain that led here is searched, so two entries side by side may include the same
    // file.
    for (const std::string& f : scope.includes)
        if (f == path)
            throw ContentError(scope.file, at, "include", "\"" + relative + "\" includes itself");
    // Checked before the merge: afterwards an unknown key would be reported against the included
    // file, though it was written in this one.
    for (const auto& [key, value] : entry.items())
        if (key != "include" && !is_object_key(key))
            throw ContentError(scope.file, at, key, "unknown key");

    json doc;
    try {
        doc = read(relative, scope.file, at);
    } catch (const ContentError& e) {
        if (e.file == scope.file) throw;  // already about this entry
        // A file that cannot be read is this entry's fault; a broken one speaks for itself.
        if (e.problem.rfind(kCannotOpenFile, 0) == 0 || e.problem == "is a folder, not a file")
            throw ContentError(scope.file, at, "include",
                               "cannot read \"" + relative + "\"" +
                                   e.problem.substr(std::string(kCannotOpenFile).size()));
        throw;
    }
    if (!doc.is_object() || !doc.contains("object"))
        throw ContentError(path, "", "", "an included file holds one object: {\"object\": {...}}");
    for (const auto& [key, value] : doc.items())
        if (key != "templates" && key != "object")
            throw ContentError(path, "", key,
                               "unknown key (an included file has templates and object)");
    // The included file sees its own templates and not those of the file including it. The chain
    // is copied, so the path added below does not reach sibling entries.
    Scope inner{path, doc.value("templates", json::object()), scope.includes};
    inner.includes.push_back(path);
    if (!inner.templates.is_object())
        throw ContentError(path, "", "templates", "expected an object of named templates");

    json body = doc["object"];
    if (!body.is_object()) throw ContentError(path, "", "object", "expected an object");
    // Charged to the including entry, since a repeat around it can bring in the same file many
    // times.
    spend(value_cost(body), scope.file, at);
    apply_overrides(body, entry, false, "include");
    // The parent path is kept, so the object takes its place in the including tree, while errors
    // inside it name the included file.
    std::vector<ObjectSpec> out = expand_entry(std::move(body), inner, parent_path, depth + 1);
    // The body may be a use with a repeat, which can give none or several.
    if (out.size() != 1)
        throw ContentError(path, "", "object", "an included file gives exactly one object");
    return out;
}

ObjectSpec SceneExpander::expand_object(json entry, const Scope& scope,
                                        const std::string& parent_path, int depth) {
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
        throw ContentError(scope.file, entry_path(entry, parent_path), "name",
                           "every object needs a name");
    if (name->get<std::string>().find('/') != std::string::npos)
        throw ContentError(scope.file, entry_path(entry, parent_path), "name",
                           "a name cannot hold '/': paths of names use it");
    ObjectSpec spec;
    spec.file = scope.file;
    spec.path = child_path(parent_path, name->get<std::string>());
    for (const auto& [key, value] : entry.items())
        if (!is_object_key(key)) throw ContentError(scope.file, spec.path, key, "unknown key");
    if (auto children = entry.find("children"); children != entry.end()) {
        if (!children->is_array())
            throw ContentError(scope.file, spec.path, "children", "expected a list of objects");
        // A root arrives here with 0, so children may go 32 levels below it; an object on level 32
        // may not have the key at all, not even with an empty list.
        if (tree_depth_ >= kMaxTreeDepth)
            throw ContentError(scope.file, spec.path, "children",
                               "objects nest more than " + std::to_string(kMaxTreeDepth) + " deep");
        ++tree_depth_;
        // Lowers the count again however the block is left, also when a child throws.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{tree_depth_};
        // Children get the same `depth`, as that counts templates and includes; tree_depth_ is a
        // member so that it runs on through those.
        for (const json& child : *children)
            for (ObjectSpec& c : expand_entry(child, scope, spec.path, depth))
                spec.children.push_back(std::move(c));
        // Erased only after the loop, which reads this list in place; the expanded children now
        // live in spec.children.
        entry.erase("children");
    }
    // Moved last, because the name and the key check above still read from the entry.
    spec.data = std::move(entry);
    return spec;
}

}  // namespace rt
