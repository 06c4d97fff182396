#pragma once
// A node of the scene graph: name, tag, active flags, transform, children and components.
#include <memory>
#include <string>
#include <vector>

#include "runtime/scene/component.h"
#include "runtime/scene/handle.h"
#include "runtime/scene/math.h"

namespace rt {

class Scene;
class Engine;

enum class Space { Self, World };

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name, std::uint64_t serial);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    // Creation order: the scene order that tag lookups and dumps follow.
    std::uint64_t serial() const { return serial_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);
    bool destroy_pending() const { return destroy_pending_; }

    // Transform. Angles are Euler degrees; reading them gives each in [0, 360).
    const Vec3& local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) { local_position_ = p; }
    Vec3 local_euler() const;
    const Vec3& local_euler_raw() const { return local_euler_; }
    void set_local_euler(const Vec3& e) { local_euler_ = e; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) { local_scale_ = s; }

    Vec3 position() const;
    void set_position(const Vec3& world);
    Vec3 euler() const;
    void set_euler(const Vec3& world_degrees);
    Affine local_matrix() const;
    Affine world_matrix() const;

    // Moves along the object's own axes (Self) or the world's axes.
    void translate(const Vec3& delta, Space space = Space::Self);
    // Turns by Euler degrees about the object's own axes (Self) or the world's axes.
    void rotate(const Vec3& degrees, Space space = Space::Self);

    // Hierarchy. Re-parenting keeps the world position.
    GameObject* parent() const { return parent_; }
    void set_parent(GameObject* parent, bool keep_world_position = true);
    int child_count() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    // The path of names from the scene root, "room/tools/duster".
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T* add(Args&&... args);
    Component* add_component(std::shared_ptr<Component> c);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> get_all() const;
    Component* get_by_type_name(const std::string& type) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Takes effect at the end of the frame.
    void remove(Component* c);

    // Survive the next scene loads.
    void keep_across_loads();
    bool kept_across_loads() const { return kept_; }

private:
    friend class Scene;
    void set_parent_raw(GameObject* parent);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t serial_;
    bool active_ = true;
    bool destroy_pending_ = false;
    bool kept_ = false;
    Vec3 local_position_;
    Vec3 local_euler_;
    Vec3 local_scale_{1, 1, 1};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::add(Args&&... args) {
    return static_cast<T*>(add_component(std::make_shared<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::get() const {
    for (const auto& c : components_)
        if (!c->removal_pending())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_all() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->removal_pending())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

using ObjectHandle = Handle<GameObject>;

}  // namespace rt
