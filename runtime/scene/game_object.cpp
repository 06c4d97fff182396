/*
 * Keeps an object's place in the tree, its transform and its components, and tells the Scene about
 * changes that touch its indexes or the lifecycle. Position, rotation and scale are stored
 * relative to the parent; world values are worked out at each read by walking up the parents, so
 * no cached copy can go stale. World setters turn the value back into the parent's space before
 * storing it. Parent and child links are plain pointers, as the Scene owns the objects, while
 * components are held through shared pointers.
 */
#include "runtime/scene/game_object.h"

#include <algorithm>

#include "runtime/scene/scene.h"

namespace rt {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t serial)
    : scene_(&scene), name_(std::move(name)), serial_(serial) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

void GameObject::set_name(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    // The new name must be in place by now: on_renamed() finds the old index entry by old and the
    // new one by name().
    scene_->on_renamed(*this, old);
}

void GameObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    scene_->on_retagged(*this, old);
}

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active == active_) return;
    const bool was = active_in_hierarchy();
    active_ = active;
    // Callbacks follow the effective state: switching a child under an inactive parent changes its
    // own flag and calls nothing.
    if (was != active_in_hierarchy()) scene_->on_activation_changed(*this);
}

Vec3 GameObject::local_euler() const {
    return {normalize_degrees(local_euler_.x), normalize_degrees(local_euler_.y),
            normalize_degrees(local_euler_.z)};
}

Affine GameObject::local_matrix() const {
    return Affine::trs(local_position_, local_euler_, local_scale_);
}

Affine GameObject::world_matrix() const {
    Affine m = local_matrix();
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
    return m;
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->world_matrix().apply(local_position_) : local_position_;
}

void GameObject::set_position(const Vec3& world) {
    local_position_ = parent_ ? parent_->world_matrix().inverse().apply(world) : world;
}

namespace {
// The rotation part of an affine transform, with the scale taken out of each column.
Mat3 rotation_of(const Affine& a) {
    Mat3 r;
    for (int j = 0; j < 3; ++j) {
        const float len =
            std::sqrt(a.m[0][j] * a.m[0][j] + a.m[1][j] * a.m[1][j] + a.m[2][j] * a.m[2][j]);
        // A column of zero length has no direction left, so it becomes the identity column instead
        // of a division by zero.
        for (int i = 0; i < 3; ++i) r.m[i][j] = len > 1e-12f ? a.m[i][j] / len : (i == j);
    }
    return r;
}

bool only_z(const Vec3& e) {
    return e.x == 0 && e.y == 0;
}
}  // namespace

Vec3 GameObject::euler() const {
    // Flat scenes turn about z only: add the angles, no matrix round trip.
    float z = local_euler_.z;
    bool flat = only_z(local_euler_);
    for (const GameObject* p = parent_; p && flat; p = p->parent_) {
        flat = only_z(p->local_euler_);
        z += p->local_euler_.z;
    }
    // A child at 350 under a parent at 20 sums to 370 and reads as 10.
    if (flat) return {0, 0, normalize_degrees(z)};
    return rotation_of(world_matrix()).to_euler();
}

void GameObject::set_euler(const Vec3& world) {
    if (!parent_) {
        local_euler_ = world;
        return;
    }
    const Vec3 parent_euler = parent_->euler();
    if (only_z(world) && only_z(parent_euler)) {
        // A world angle of 10 under a parent at 350 stores -340, which reads back as 20 locally
        // and as 10 in the world.
        local_euler_ = {0, 0, world.z - parent_euler.z};
        return;
    }
    // The transpose of a rotation is its inverse, so multiplying by it on the left takes the
    // parent's turn off.
    const Mat3 parent_rot = rotation_of(parent_->world_matrix());
    local_euler_ = (parent_rot.transposed() * Mat3::from_euler(world)).to_euler();
}

void GameObject::translate(const Vec3& delta, Space space) {
    if (space == Space::World) {
        set_position(position() + delta);
        return;
    }
    // Along the object's own axes: its rotation, not its scale.
    const Vec3 world_delta = rotation_of(world_matrix()) * delta;
    set_position(position() + world_delta);
}

void GameObject::rotate(const Vec3& degrees, Space space) {
    if (only_z(degrees) && only_z(local_euler_)) {
        local_euler_.z += degrees.z;  // keeps the angle unwrapped, as tweens leave it
        return;
    }
    const Mat3 local = Mat3::from_euler(local_euler_);
    const Mat3 turn = Mat3::from_euler(degrees);
    // A turn multiplied on the right is about the object's own axes, on the left about the
    // world's.
    if (space == Space::Self) {
        local_euler_ = (local * turn).to_euler();
    } else {
        const Mat3 parent_rot = parent_ ? rotation_of(parent_->world_matrix()) : Mat3{};
        const Mat3 world = parent_rot * local;
        local_euler_ = (parent_rot.transposed() * (turn * world)).to_euler();
    }
}

void GameObject::set_parent(GameObject* parent, bool keep_world_position) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // Both are read before the links change. The position alone is carried over: local rotation
    // and scale stay as stored, so their world values follow the new parent.
    const Vec3 world = position();
    const bool was_active = active_in_hierarchy();
    set_parent_raw(parent);
    if (keep_world_position) set_position(world);
    if (was_active != active_in_hierarchy()) scene_->on_activation_changed(*this);
}

// Relinks with no loop check, position fix or callback. Scene::create() can use it because a new
// object has no components to tell.
void GameObject::set_parent_raw(GameObject* parent) {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return children_[index];
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* GameObject::add_component(std::shared_ptr<Component> c) {
    // The owner is set first because on_component_added() may run on_awake() before it returns,
    // and that hook may call object().
    c->owner_ = this;
    components_.push_back(c);
    scene_->on_component_added(*this, *c);
    return c.get();
}

Component* GameObject::get_by_type_name(const std::string& type) const {
    for (const auto& c : components_)
        if (!c->removal_pending() && c->type_name() == type) return c.get();
    return nullptr;
}

void GameObject::remove(Component* c) {
    if (!c || c->owner_ != this || c->removal_pending_) return;
    // The flag turns a second request into a no-op; the component stays in components_ until
    // Scene::flush_removals().
    c->removal_pending_ = true;
    scene_->on_component_remove_requested(*c);
}

void GameObject::keep_across_loads() {
    // Only a top-level object can outlive its scene; a child is lifted out first.
    if (parent_) set_parent(nullptr);
    scene_->keep_across_loads(*this);
}

}  // namespace rt
