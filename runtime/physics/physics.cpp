#include "runtime/physics/physics.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/oriented_box.h"
#include "runtime/physics/script_calls.h"

namespace rt {

namespace {

bool same_piece(const GameObject& a, const GameObject& b) {
    for (const GameObject* p = &a; p; p = p->parent())
        if (p == &b) return true;
    for (const GameObject* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

bool has_2d_body(const GameObject& o) {
    for (Body2D* b : o.get_all<Body2D>())
        if (b->simulating()) return true;
    return false;
}

}  // namespace

void Physics::step(float dt) {
    move_bodies(dt);
    const std::vector<Overlap> overlaps = find_overlaps();
    // The new set first: a handler that switches a collider off during the round removes its
    // pairs from it through forget(), and the pairs still to come are then skipped.
    touching_.clear();
    for (const Overlap& o : overlaps) touching_.insert({o.a->id(), o.b->id()});
    for (const Overlap& o : overlaps) tell(o);
}

void Physics::move_bodies(float dt) {
    for (Body2D* body : engine_.scene().all<Body2D>()) {
        if (!body->simulating()) continue;
        body->velocity.y += kGravity * body->gravity_scale * dt;
        GameObject& o = body->object();
        o.set_position(o.position() + Vec3{body->velocity.x * dt, body->velocity.y * dt, 0});
    }
}

std::vector<Physics::Overlap> Physics::find_overlaps() const {
    struct Entry {
        BoxCollider* collider;
        OrientedBox box;
        Bounds bounds;
    };
    std::vector<Entry> entries;
    for (BoxCollider* c : engine_.scene().all<BoxCollider>()) {
        if (!c->live()) continue;
        const OrientedBox box = OrientedBox::of(*c);
        entries.push_back({c, box, box.bounds()});
    }
    // Sweep along x: only boxes whose x ranges meet go on to the exact test.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.bounds.min.x < b.bounds.min.x; });
    std::vector<Overlap> found;
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            if (entries[j].bounds.min.x > entries[i].bounds.max.x) break;
            const Entry &p = entries[i], &q = entries[j];
            if (!p.bounds.overlaps(q.bounds)) continue;
            if (same_piece(p.collider->object(), q.collider->object())) continue;
            if (!overlaps(p.box, q.box)) continue;
            const bool first = p.collider->id() < q.collider->id();
            BoxCollider* a = first ? p.collider : q.collider;
            BoxCollider* b = first ? q.collider : p.collider;
            found.push_back({a, b, !touching_.contains({a->id(), b->id()})});
        }
    }
    std::sort(found.begin(), found.end(), [](const Overlap& x, const Overlap& y) {
        return std::pair(x.a->id(), x.b->id()) < std::pair(y.a->id(), y.b->id());
    });
    return found;
}

void Physics::tell(const Overlap& o) {
    BoxCollider& a = *o.a;
    BoxCollider& b = *o.b;
    const PairKey key{a.id(), b.id()};
    // Once either side stops taking part, neither hears more of this pair.
    auto still_on = [&] { return a.live() && b.live() && touching_.contains(key); };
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
    if (!still_on()) return;
    if (has_2d_body(a.object()) || has_2d_body(b.object()))
        both_sides([](Script& s, BoxCollider& other) { s.on_collision_start_2d(other); });
}

void Physics::forget(const BoxCollider& collider) {
    const std::uint64_t id = collider.id();
    std::erase_if(touching_, [id](const PairKey& k) { return k.first == id || k.second == id; });
}

void Physics::clear() {
    touching_.clear();
}

bool Physics::touching(const BoxCollider& a, const BoxCollider& b) const {
    const std::uint64_t x = a.id(), y = b.id();
    return touching_.contains({std::min(x, y), std::max(x, y)});
}

std::vector<Hit> Physics::raycast_all(const Ray& ray, float max_distance) const {
    return rt::raycast_all(engine_.scene(), ray, max_distance);
}

}  // namespace rt
