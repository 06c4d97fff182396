#pragma once
// Ray casts against box colliders. Triggers are hit like any other collider: a trigger in front
// of a button blocks it, as it would block a press.
#include <vector>

#include "runtime/scene/camera.h"

namespace rt {

class BoxCollider;
class Scene;

struct Hit {
    BoxCollider* collider = nullptr;
    float distance = 0;  // along the ray to where it enters the box; 0 when it starts inside
};

// Whether the ray meets this one collider within max_distance (live or not: the caller asked
// about it by name). On a hit, *hit_distance (when given) receives the distance.
bool raycast(const Ray& ray, const BoxCollider& collider, float max_distance,
             float* hit_distance = nullptr);

// Every live collider of the scene that the ray meets within max_distance, nearest first; equal
// distances keep collider creation order.
std::vector<Hit> raycast_all(const Scene& scene, const Ray& ray, float max_distance);
// The same into `out`, which a caller can keep so that casting allocates nothing.
void raycast_all(const Scene& scene, const Ray& ray, float max_distance, std::vector<Hit>& out);

}  // namespace rt
