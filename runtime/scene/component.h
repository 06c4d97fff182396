#pragma once
// The base of everything that can sit on a scene object: built-in parts and the game's scripts.
#include <memory>
#include <string>

namespace rt {

class GameObject;
class Engine;
struct ComponentInfo;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    // A copy would sit on no object, or share one behind its back, and take part in no
    // lifecycle: a component lives on one object. Keep the values you need instead.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& object() const { return *owner_; }
    GameObject* object_ptr() const { return owner_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);

    // True from the destroy or remove request on; the component disappears at the end of the frame.
    bool removal_pending() const { return removal_pending_; }

    // The class description: type name, authored fields, named methods.
    virtual const ComponentInfo& info() const = 0;
    const std::string& type_name() const;

    // Lifecycle as seen by the scene; scripts override the hooks in Script.
    virtual bool is_script() const { return false; }

    // True once the component has come alive on an active object (scripts: awake has run).
    bool awoken() const { return awoken_; }

protected:
    // Called by the scene, in this order over a component's life: awake once when it is first on
    // an active object, then deactivated/reactivated as its object or flag changes, destroyed once.
    virtual void on_awake() {}
    virtual void on_reactivated() {}
    virtual void on_deactivated() {}
    virtual void on_destroyed() {}
    virtual void on_enabled_changed() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool removal_pending_ = false;
    bool awoken_ = false;
    bool stopped_ = false;  // on_destroyed has run
};

}  // namespace rt
