/*
 * Casts rays against one collider or a whole scene. Each test builds the collider's box afresh
 * from its object's current world matrix, so a cast sees moves made since the last physics step.
 */
#include "runtime/physics/raycast.h"

#include <algorithm>

#include "runtime/physics/box_collider.h"
#include "runtime/physics/oriented_box.h"
#include "runtime/scene/scene.h"

namespace rt {

bool raycast(const Ray& ray, const BoxCollider& collider, float max_distance, float* hit_distance) {
    const float d = ray_entry(OrientedBox::of(collider), ray, max_distance);
    // Only a negative value is a miss; 0 is a hit from inside the box. On a miss *hit_distance is
    // left untouched.
    if (d < 0) return false;
    if (hit_distance) *hit_distance = d;
    return true;
}

std::vector<Hit> raycast_all(const Scene& scene, const Ray& ray, float max_distance) {
    std::vector<Hit> hits;
    raycast_all(scene, ray, max_distance, hits);
    return hits;
}

void raycast_all(const Scene& scene, const Ray& ray, float max_distance, std::vector<Hit>& hits) {
    hits.clear();
    scene.each<BoxCollider>([&](BoxCollider* c) {
        float d = 0;
        if (c->live() && raycast(ray, *c, max_distance, &d)) hits.push_back({c, d});
    });
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Ids settle equal distances, because std::sort does not promise to keep equal elements in
        // their original order.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->id() < b.collider->id();
    });
}

}  // namespace rt
