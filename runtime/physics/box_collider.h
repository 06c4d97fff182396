#pragma once
// A box on its object, in the object's own space: it takes part in contacts and in picking.
#include <cstdint>

#include "runtime/scene/component.h"
#include "runtime/scene/math.h"
#include "runtime/script/class_builder.h"

namespace rt {

// A collider's authored values, to keep when a collider is replaced by a fresh one
// (components themselves cannot be copied).
struct BoxShape {
    Vec3 size{1, 1, 0.2f};
    Vec3 offset;
    bool trigger = false;
    friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

class BoxCollider : public Component {
    RT_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 0.2f};  // width, height and depth at scale 1
    Vec3 offset;            // centre relative to the object, in its own space
    bool trigger = false;

    BoxCollider();

    BoxShape shape() const { return {size, offset, trigger}; }
    void set_shape(const BoxShape& s);

    // Whether the collider takes part now: enabled, not being removed, on an active object.
    bool live() const;
    // Creation order among all colliders: contact pairs and ties are settled by it.
    std::uint64_t id() const { return id_; }

protected:
    void on_deactivated() override;
    void on_destroyed() override;
    void on_enabled_changed() override;

private:
    std::uint64_t id_;
};

// A physics body makes its object's colliders move under the physics system's rules.
class PhysicsBody : public Component {
    RT_COMPONENT(PhysicsBody)
public:
    bool kinematic = true;
    bool use_gravity = false;
};

// A 2D body falls under gravity and reports when it starts to touch another collider.
class Body2D : public Component {
    RT_COMPONENT(Body2D)
public:
    float gravity_scale = 1;
    Vec2 velocity;
    bool simulated = true;

    // Whether it moves this step: simulated, enabled, not being removed, on an active object.
    bool simulating() const;
};

}  // namespace rt
