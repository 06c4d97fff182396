#pragma once
// Creates the objects and components of expanded object descriptions in a scene. Fields are
// written in a second pass, once every object exists, so references may point anywhere.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/content/scene_expand.h"

namespace rt {

class Component;
class GameObject;
class Scene;
struct ComponentInfo;

class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) {}

    // Pass one: objects, transforms and components. Throws ContentError.
    GameObject* create(const ObjectSpec& spec, GameObject* parent);
    // Pass two: every authored field. Throws ContentError.
    void write_fields();

    // Every root created so far, failed or not: what to take away when the load fails.
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    struct PendingFields {
        const ObjectSpec* spec;
        GameObject* object;
        Component* component;
        const ComponentInfo* info;
        const nlohmann::json* fields;
    };

    void set_transform(GameObject& o, const ObjectSpec& spec);
    void add_component(GameObject& o, const ObjectSpec& spec, const nlohmann::json& entry,
                       std::size_t index);
    void write_fields_of(const PendingFields& p);

    Scene& scene_;
    std::vector<GameObject*> roots_;
    std::vector<PendingFields> pending_;
};

}  // namespace rt
