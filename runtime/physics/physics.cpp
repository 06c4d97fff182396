/*
 * Runs the fixed step: gravity moves the 2D bodies, a sweep over the live boxes collects
 * overlapping pairs, and comparing these with the previous step's pairs yields the contacts. Both
 * pair lists are sorted by the same key, on which the comparison and the lookup behind touching
 * depend. Between steps, touching_ holds the latest pairs, less those forgotten.
 */
#include "runtime/physics/physics.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"

namespace rt {

namespace {

// The first walk starts at `a` itself, so an object is one piece with itself. Two children of one
// parent are not, since neither is an ancestor of the other.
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
    list_contacts();
    // Must follow list_contacts, which still needs the old pairs. Swapping also keeps both
    // buffers' room for the next step.
    touching_.swap(overlaps_);
}

void Physics::move_bodies(float dt) {
    engine_.scene().each<Body2D>([dt](Body2D* body) {
        if (!body->simulating()) return;
        // Velocity changes before position: from rest at scale 1 with dt 0.02, it becomes -0.1962
        // and the object moves by -0.003924 in this same step.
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
            // Later entries start no further left, so none of them can reach box i either. The
            // strict comparison keeps boxes that merely touch: one ending at x = 2 is still tested
            // against one starting there.
            if (entries_[j].bounds.min.x > entries_[i].bounds.max.x) break;
            const Entry &p = entries_[i], &q = entries_[j];
            if (!p.bounds.overlaps(q.bounds)) continue;
            if (same_piece(p.collider->object(), q.collider->object())) continue;
            if (!overlaps(p.box, q.box)) continue;
            // Sweep order depends on position, so the ids decide the sides: colliders 7 and 3 give
            // the key {3, 7} whichever came first.
            const bool first = p.collider->id() < q.collider->id();
            BoxCollider* a = first ? p.collider : q.collider;
            BoxCollider* b = first ? q.collider : p.collider;
            overlaps_.push_back({{a->id(), b->id()}, a, b});
        }
    }
    std::sort(overlaps_.begin(), overlaps_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void Physics::list_contacts() {
    contacts_.clear();
    auto old_pair = touching_.begin();
    auto new_pair = overlaps_.begin();
    while (old_pair != touching_.end() || new_pair != overlaps_.end()) {
        // The lower key goes first. With old pairs {1,2}, {1,4} and new pairs {1,3}, {1,4}, this
        // lists an end for {1,2}, a begin for {1,3} and a stay for {1,4}.
        const bool only_old = new_pair == overlaps_.end() ||
                              (old_pair != touching_.end() && old_pair->key < new_pair->key);
        if (only_old) {
            // A side that stopped taking part without being forgotten yet (removed or destroyed,
            // freed at the frame's end) ends quietly, as a forgotten one does.
            if (old_pair->a->live() && old_pair->b->live())
                contacts_.push_back({old_pair->a, old_pair->b, Contact::Phase::end, false});
            ++old_pair;
            continue;
        }
        BoxCollider& a = *new_pair->a;
        BoxCollider& b = *new_pair->b;
        if (old_pair != touching_.end() && old_pair->key == new_pair->key) {
            contacts_.push_back({&a, &b, Contact::Phase::stay, false});
            ++old_pair;
        } else {
            const bool body = has_2d_body(a.object()) || has_2d_body(b.object());
            contacts_.push_back({&a, &b, Contact::Phase::begin, body});
        }
        ++new_pair;
    }
}

void Physics::take_contacts(std::vector<Contact>& out) {
    out.clear();
    // The caller's emptied buffer becomes the next step's list, and a second call before that step
    // gives nothing.
    out.swap(contacts_);
}

bool Physics::was_touching(const PairKey& key) const {
    // The binary search needs touching_ sorted by key; forget only erases, which keeps the order.
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Pair& p, const PairKey& k) { return p.key < k; });
    return it != touching_.end() && it->key == key;
}

// Should the collider be live and still overlapping at the next step, its pairs are listed as
// begins, not stays.
void Physics::forget(const BoxCollider& collider) {
    const std::uint64_t id = collider.id();
    std::erase_if(touching_,
                  [id](const Pair& p) { return p.key.first == id || p.key.second == id; });
}

void Physics::clear() {
    touching_.clear();
    contacts_.clear();
}

bool Physics::touching(const BoxCollider& a, const BoxCollider& b) const {
    const std::uint64_t x = a.id(), y = b.id();
    return was_touching({std::min(x, y), std::max(x, y)});
}

std::vector<Hit> Physics::raycast_all(const Ray& ray, float max_distance) const {
    return rt::raycast_all(engine_.scene(), ray, max_distance);
}

}  // namespace rt
