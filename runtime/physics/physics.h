#pragma once
// Contacts between box colliders, and 2D bodies under gravity.
//
// Each fixed step moves the 2D bodies, then finds every overlapping pair of live colliders and
// tells both sides: on_contact_enter on the step the pair starts to overlap (that step sends no
// stay), on_contact_stay on each later step while it still overlaps. A pair that includes a 2D
// body also gets on_collision_start_2d on its first step. Colliders of one object, or of an object
// and one of its ancestors, move as one piece and never touch each other.
//
// A step allocates nothing once its buffers have grown to the scene: the pairs touching are a
// sorted list, rebuilt in place.
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/physics/oriented_box.h"
#include "runtime/physics/raycast.h"

namespace rt {

class Engine;
class BoxCollider;

class Physics {
public:
    static constexpr float kGravity = -9.81f;

    explicit Physics(Engine& engine) : engine_(engine) {}
    // One fixed step of dt seconds: moves 2D bodies, then tells contacts.
    void step(float dt);
    // A collider stopped taking part: its contacts end without a further notification.
    void forget(const BoxCollider& collider);
    void clear();

    // Whether the two colliders were found touching at the last step (and are still counted so).
    bool touching(const BoxCollider& a, const BoxCollider& b) const;
    // Ray casts against every live collider of the scene, nearest first.
    std::vector<Hit> raycast_all(const Ray& ray, float max_distance) const;

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, lower first
    struct Overlap {
        BoxCollider* a;
        BoxCollider* b;
        bool is_new;
    };
    struct Entry {
        BoxCollider* collider;
        OrientedBox box;
        Bounds bounds;
    };

    void move_bodies(float dt);
    // Fills overlaps_, ordered by pair.
    void find_overlaps();
    void tell(const Overlap& o);
    bool was_touching(const PairKey& key) const;

    Engine& engine_;
    std::vector<PairKey> touching_;  // sorted
    std::vector<Entry> entries_;
    std::vector<Overlap> overlaps_;
};

}  // namespace rt
