/*
 * Runs the contact side of a fixed step: moves the 2D bodies, boxes up the live colliders, finds
 * the overlapping pairs and tells the scripts on both sides. touching_ carries the pairs from one
 * step to the next, so find_overlaps() must read it before step() rebuilds it. While scripts are
 * being told, the same list decides whether a pair still counts, since forget() can take pairs out
 * of it at that time.
 */
#include "runtime/physics/physics.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/script_calls.h"

namespace rt {

namespace {

// The first walk starts at a itself, so two colliders on one object also count. Siblings under a
// shared parent do not.
bool same_piece(const GameObject& a, const GameObject& b) {
    for (const GameObject* p = &a; p; p = p->parent())
        if (p == &b) return true;
    for (const GameObject* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

bool has_2d_body(const GameObject& o) {
    for (const auto& c : o.components())
        if (const auto* b = dynamic_cast<const Body2D*>(c.get()); b && b->simulating()) return true;
    return false;
}

}  // namespace

void Physics::step(float dt) {
    move_bodies(dt);
    find_overlaps();
    // The new set first: a handler that switches a collider off during the round removes its
    // pairs from it through forget(), and the pairs still to come are then skipped.
    touching_.clear();
    // overlaps_ is already ordered by id pair, so touching_ comes out sorted, as the binary search
    // in was_touching() requires.
    for (const Overlap& o : overlaps_) touching_.push_back({o.a->id(), o.b->id()});
    // Told from the list by index: no handler runs a step, so nothing refills it meanwhile.
    for (std::size_t i = 0; i < overlaps_.size(); ++i) tell(overlaps_[i]);
}

void Physics::move_bodies(float dt) {
    engine_.scene().each<Body2D>([dt](Body2D* body) {
        if (!body->simulating()) return;
        // Velocity changes before position, so a body at rest moves in its first step: with scale
        // 1 and dt 0.02 it reaches -0.1962 and drops 0.003924.
        body->velocity.y += kGravity * body->gravity_scale * dt;
        GameObject& o = body->object();
        o.set_position(o.position() + Vec3{body->velocity.x * dt, body->velocity.y * dt, 0});
    });
}

void Physics::find_overlaps() {
    entries_.clear();
    engine_.scene().each<BoxCollider>([this](BoxCollider* c) {
        if (!c->live()) return;
        const OrientedBox box = OrientedBox::of(*c);
        entries_.push_back({c, box, box.bounds()});
    });
    // Sweep along x: only boxes whose x ranges meet go on to the exact test.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.bounds.min.x < b.bounds.min.x; });
    overlaps_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        for (size_t j = i + 1; j < entries_.size(); ++j) {
            // Entries are sorted by min.x, so every later one starts beyond this box too. If it
            // ends at x = 2, a box starting at 2 is still tested and one at 2.1 ends the loop.
            if (entries_[j].bounds.min.x > entries_[i].bounds.max.x) break;
            const Entry &p = entries_[i], &q = entries_[j];
            if (!p.bounds.overlaps(q.bounds)) continue;
            if (same_piece(p.collider->object(), q.collider->object())) continue;
            if (!overlaps(p.box, q.box)) continue;
            // The sweep meets pairs in order of position, but keys hold the lower id first:
            // colliders 7 and 3 become {3, 7}. Otherwise a pair could miss its own key from the
            // step before.
            const bool first = p.collider->id() < q.collider->id();
            BoxCollider* a = first ? p.collider : q.collider;
            BoxCollider* b = first ? q.collider : p.collider;
            // touching_ still holds the previous step's pairs here, less any forgotten since,
            // which is what makes a pair new or not.
            overlaps_.push_back({a, b, !was_touching({a->id(), b->id()})});
        }
    }
    // Ordering by id makes the order in which handlers run independent of where the boxes lie.
    std::sort(overlaps_.begin(), overlaps_.end(), [](const Overlap& x, const Overlap& y) {
        return std::pair(x.a->id(), x.b->id()) < std::pair(y.a->id(), y.b->id());
    });
}

bool Physics::was_touching(const PairKey& key) const {
    return std::binary_search(touching_.begin(), touching_.end(), key);
}

void Physics::tell(const Overlap& o) {
    BoxCollider& a = *o.a;
    BoxCollider& b = *o.b;
    const PairKey key{a.id(), b.id()};
    // Once either side stops taking part, neither hears more of this pair.
    auto still_on = [&] { return a.live() && b.live() && was_touching(key); };
    // The scripts on a's object are told first, and each side receives the other's collider.
    auto both_sides = [&](auto&& call) {
        tell_scripts(a.object(), still_on, [&](Script& s) { call(s, b); });
        tell_scripts(b.object(), still_on, [&](Script& s) { call(s, a); });
    };
    if (!still_on()) return;
    if (!o.is_new) {
        both_sides([](Script& s, BoxCollider& other) { s.on_contact_stay(other); });
        return;
    }
    both_sides([](Script& s, BoxCollider& other) { s.on_contact_enter(other); });
    // An enter handler may have ended the pair, so it is checked again before the 2D round.
    if (!still_on()) return;
    if (has_2d_body(a.object()) || has_2d_body(b.object()))
        both_sides([](Script& s, BoxCollider& other) { s.on_collision_start_2d(other); });
}

void Physics::forget(const BoxCollider& collider) {
    const std::uint64_t id = collider.id();
    // Erasing keeps the remaining keys in order. overlaps_ is left alone because step() may be
    // walking it; tell() skips the forgotten pairs.
    std::erase_if(touching_, [id](const PairKey& k) { return k.first == id || k.second == id; });
}

void Physics::clear() {
    // With no remembered pairs, whatever overlaps at the next step counts as new and gets
    // on_contact_enter again.
    touching_.clear();
}

bool Physics::touching(const BoxCollider& a, const BoxCollider& b) const {
    const std::uint64_t x = a.id(), y = b.id();
    // Puts the ids in key order, so the arguments may come either way round.
    return was_touching({std::min(x, y), std::max(x, y)});
}

std::vector<Hit> Physics::raycast_all(const Ray& ray, float max_distance) const {
    // The qualifier is needed: inside the class, the plain name finds this member and hides the
    // free function.
    return rt::raycast_all(engine_.scene(), ray, max_distance);
}

}  // namespace rt
