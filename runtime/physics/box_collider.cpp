/*
 * Registers the collider and body components and ties a collider's life to the physics system's
 * record of touching pairs. A collider that is deactivated, destroyed or disabled asks physics to
 * forget it, which drops its pairs.
 */
#include "runtime/physics/box_collider.h"

#include "runtime/engine.h"

namespace rt {

RT_REGISTER(BoxCollider) {
    c.field("size", &BoxCollider::size).within(0, 10000);
    c.field("offset", &BoxCollider::offset);
    c.field("trigger", &BoxCollider::trigger);
}

RT_REGISTER(PhysicsBody) {
    c.field("kinematic", &PhysicsBody::kinematic);
    c.field("use_gravity", &PhysicsBody::use_gravity);
}

RT_REGISTER(Body2D) {
    c.field("gravity_scale", &Body2D::gravity_scale);
    c.field("velocity", &Body2D::velocity);
    c.field("simulated", &Body2D::simulated);
}

BoxCollider::BoxCollider() {
    // Ids count up from 1 and are not reused, so a lower id means an earlier construction.
    static std::uint64_t next_id = 1;
    id_ = next_id++;
}

void BoxCollider::set_shape(const BoxShape& s) {
    size = s.size;
    offset = s.offset;
    trigger = s.trigger;
}

bool BoxCollider::live() const {
    return enabled() && !removal_pending() && object().active_in_hierarchy() &&
           !object().destroy_pending();
}

bool Body2D::simulating() const {
    return simulated && enabled() && !removal_pending() && object().active_in_hierarchy() &&
           !object().destroy_pending();
}

// Deactivation and destruction may both call this for one collider: a second forget() finds no
// pairs left and changes nothing.
void BoxCollider::on_deactivated() {
    engine().physics().forget(*this);
}
void BoxCollider::on_destroyed() {
    engine().physics().forget(*this);
}
void BoxCollider::on_enabled_changed() {
    // A collider switched off before it is on an object has no contacts to end.
    if (!enabled() && object_ptr()) engine().physics().forget(*this);
}

}  // namespace rt
