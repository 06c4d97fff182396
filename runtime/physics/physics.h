#pragma once
// Contacts between box colliders, and 2D bodies under gravity.
//
// Each fixed step moves the 2D bodies, then finds every overlapping pair of live colliders and
// lists the step's contacts: a begin for a pair that starts to overlap, a stay for one that
// still does, an end for one no longer found (moved apart, or now one piece). The step tells no
// script: the engine hands the list out after the step (contact_calls.h), so a handler never runs
// while a step is under way. Colliders of one object, or of an object and one of its ancestors,
// move as one piece and never touch each other.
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

// One pair's contact in a step. `a` is the collider made first. The pointers hold until the end
// of the frame: the scene frees components only then.
struct Contact {
    enum class Phase { begin, stay, end };
    BoxCollider* a;
    BoxCollider* b;
    Phase phase;
    bool body_2d;  // a begin where either object has a simulating 2D body
};

class Physics {
public:
    static constexpr float kGravity = -9.81f;

    // The step's lists are kept between steps; room for a busy room's colliders is made once, so
    // the steps after colliders are added (a drag enabled) do not grow them.
    explicit Physics(Engine& engine) : engine_(engine) {
        touching_.reserve(kListRoom);
        overlaps_.reserve(kListRoom);
        entries_.reserve(kListRoom);
        contacts_.reserve(kListRoom);
    }
    // One fixed step of dt seconds: moves 2D bodies, then lists the step's contacts.
    void step(float dt);
    // Moves the last step's contacts into `out` (a buffer the caller keeps, so that this
    // allocates nothing). They are ordered by pair: by the creation of the pair's first collider,
    // then of its second (`BoxCollider::id()`); a pair has one contact a step.
    void take_contacts(std::vector<Contact>& out);
    // A collider stopped taking part: its contacts end now, and no end is listed for them.
    void forget(const BoxCollider& collider);
    void clear();

    // Whether the two colliders were found touching at the last step (and are still counted so).
    bool touching(const BoxCollider& a, const BoxCollider& b) const;
    // Ray casts against every live collider of the scene, nearest first.
    std::vector<Hit> raycast_all(const Ray& ray, float max_distance) const;

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, lower first
    struct Pair {
        PairKey key;
        BoxCollider* a;
        BoxCollider* b;
    };
    struct Entry {
        BoxCollider* collider;
        OrientedBox box;
        Bounds bounds;
    };

    void move_bodies(float dt);
    // Fills overlaps_, ordered by pair.
    void find_overlaps();
    // Walks the pairs touching before the step beside those touching now, both ordered.
    void list_contacts();
    bool was_touching(const PairKey& key) const;

    Engine& engine_;
    static constexpr std::size_t kListRoom = 256;
    std::vector<Pair> touching_;  // ordered by key
    std::vector<Pair> overlaps_;  // this step's, ordered by key; becomes touching_
    std::vector<Entry> entries_;
    std::vector<Contact> contacts_;
};

}  // namespace rt
