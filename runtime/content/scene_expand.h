#pragma once
// Turns a scene file with templates, repeats and includes into a plain tree of object
// descriptions, each knowing the file it was written in. Nothing is created in a scene here.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/content/template_vars.h"

namespace rt {

struct ObjectSpec {
    std::string file;     // the file the object was written in (errors name it)
    std::string path;     // path of names from the scene root
    nlohmann::json data;  // the object's own keys, without "children"
    std::vector<ObjectSpec> children;
};

class SceneExpander {
public:
    // `globals` are substituted in every file first (the game settings, "{game.font}"). A file
    // is looked for in `overlay_dir` first, when it is set.
    SceneExpander(std::string assets_dir, TemplateVars globals = {}, std::string overlay_dir = {});

    // A scene file: {"templates": {...}, "objects": [...]}, `file` relative to the assets folder.
    std::vector<ObjectSpec> expand_scene(const std::string& file);

    // The limits of one scene, includes and all (docs/reliability.md lists them).
    static constexpr int kMaxRepeat = 1000;
    static constexpr int kMaxFrom = 1000000;  // a repeat's first counter value, either sign
    static constexpr int kMaxDepth = 32;      // templates and includes inside each other
    static constexpr int kMaxTreeDepth = 32;  // objects inside objects
    static constexpr int kMaxObjects = 10000;
    // What copies of templates may cost: one per value and one per 32 bytes of text.
    static constexpr std::size_t kMaxValues = 2000000;
    static constexpr std::size_t kMaxSubstitutedBytes = 64u << 20;

private:
    struct Scope {
        std::string file;
        nlohmann::json templates;
        std::vector<std::string> includes;  // the chain of files that led here
    };

    void substitute(nlohmann::json& j, const TemplateVars& vars, const std::string& file,
                    const std::string& at) const;
    void spend(std::size_t cost, const std::string& file, const std::string& at);
    nlohmann::json read(const std::string& relative, const std::string& from_file,
                        const std::string& at_object) const;
    std::vector<ObjectSpec> expand_entry(nlohmann::json entry, const Scope& scope,
                                         const std::string& parent_path, int depth);
    std::vector<ObjectSpec> expand_use(nlohmann::json entry, const Scope& scope,
                                       const std::string& parent_path, int depth);
    std::vector<ObjectSpec> expand_include(nlohmann::json entry, const Scope& scope,
                                           const std::string& parent_path, int depth);
    ObjectSpec expand_object(nlohmann::json entry, const Scope& scope,
                             const std::string& parent_path, int depth);

    std::string assets_dir_;
    TemplateVars globals_;
    std::string overlay_dir_;
    int objects_left_ = kMaxObjects;
    std::size_t value_budget_ = kMaxValues;
    mutable std::size_t text_budget_ = kMaxSubstitutedBytes;
    int tree_depth_ = 0;
};

// The keys an object may have.
bool is_object_key(const std::string& key);

}  // namespace rt
