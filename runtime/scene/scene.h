#pragma once
// Owns the scene objects, keeps the name and tag indexes, runs the component lifecycle and the
// deferred removals at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/scene/game_object.h"

namespace rt {

class Engine;
class Script;

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(&engine) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }

    GameObject* create(std::string name, GameObject* parent = nullptr);
    // Marks the object and its subtree; they leave every lookup at the end of the frame.
    void destroy(GameObject* object);

    // Lookups over active objects, through the indexes; none of them allocates but the list.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // The same into a list the caller keeps, for one that asks every frame.
    void find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Any object with that name, active or not (content and tests).
    GameObject* find_any(std::string_view name) const;
    // An object by its path of names from a root, "room/tools/duster"; inactive ones too.
    GameObject* find_path(std::string_view path) const;

    // Every live object in creation order, and the top-level ones.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    // Every live component of exactly type T, in the order they were added.
    template <class T>
    std::vector<T*> all() const;
    // Calls f(T*) on the same components without copying them out, for the engine's per-frame
    // passes. Components added meanwhile wait for the next pass; none leaves the list before
    // the frame's end.
    template <class T, class F>
    void each(F&& f) const;
    // Every live script, in the order they were added.
    const std::vector<Script*>& scripts() const { return scripts_; }

    // While a batch is open, awakes wait until it closes (a scene file is read whole first).
    void begin_batch() { ++batch_depth_; }
    void end_batch();

    // Frame steps.
    void run_starts();
    void run_updates();
    void flush_removals();

    // Scene loads: every object not kept across loads is destroyed now.
    void clear_for_load();
    bool empty() const { return objects_.empty(); }

    // Called by GameObject.
    void on_renamed(GameObject& o, const std::string& old_name);
    void on_retagged(GameObject& o, const std::string& old_tag);
    void on_component_added(GameObject& o, Component& c);
    void on_component_remove_requested(Component& c);
    void on_activation_changed(GameObject& o);
    void on_enabled_changed(Component& c);
    void keep_across_loads(GameObject& o);

private:
    void awaken_subtree(GameObject& o);
    void awaken(Component& c);
    void deactivate_subtree(GameObject& o, bool is_root);
    void destroy_now(GameObject* o);
    void forget_component(Component& c);
    const std::vector<Component*>& typed(std::type_index t) const;

    // Looked up by a string_view or a literal without making a std::string of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Index =
        std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>>;
    static GameObject* first_active(const Index& index, std::string_view key);

    Engine* engine_;
    std::uint64_t next_serial_ = 1;
    std::vector<std::shared_ptr<GameObject>> objects_;
    Index by_name_;
    Index by_tag_;
    std::unordered_map<std::type_index, std::vector<Component*>> by_type_;
    std::vector<Script*> scripts_;
    std::vector<Handle<Component>> start_queue_;
    std::vector<Handle<Component>> starting_, waiting_;
    std::vector<Handle<Component>> awake_queue_;
    std::vector<GameObject*> destroy_queue_;
    std::vector<Component*> remove_queue_;
    int batch_depth_ = 0;
};

template <class T>
std::vector<T*> Scene::all() const {
    std::vector<T*> out;
    for (Component* c : typed(std::type_index(typeid(T))))
        if (!c->removal_pending()) out.push_back(static_cast<T*>(c));
    return out;
}

template <class T, class F>
void Scene::each(F&& f) const {
    const std::vector<Component*>& list = typed(std::type_index(typeid(T)));
    for (std::size_t i = 0, n = list.size(); i < n && i < list.size(); ++i)
        if (!list[i]->removal_pending()) f(static_cast<T*>(list[i]));
}

}  // namespace rt
