#pragma once
// A box collider as it stands in the world: a centre and three half-edges. The half-edges come
// straight from the object's world matrix, so a box under a rotated, unevenly scaled parent is a
// slanted box (a parallelepiped) and every test here treats it as exactly that.
#include "runtime/scene/camera.h"
#include "runtime/scene/math.h"

namespace rt {

class BoxCollider;

struct Bounds {
    Vec3 min, max;
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

struct OrientedBox {
    Vec3 centre;
    Vec3 axis[3];     // unit edge directions; independent, not always at right angles
    float half[3]{};  // half-lengths along axis[i]; 0 for a flat side

    // The box of a collider: its size and offset through its object's world matrix.
    static OrientedBox of(const BoxCollider& collider);
    static OrientedBox from(const Affine& world, const Vec3& size, const Vec3& offset);

    Bounds bounds() const;
};

// Separating-axis test. Boxes that only touch count as overlapping, so two flat boxes lying in
// the same plane overlap where their outlines do.
bool overlaps(const OrientedBox& a, const OrientedBox& b);

// Distance along the ray to where it enters the box (0 when it starts inside), or a negative
// value when it misses the box within max_distance.
float ray_entry(const OrientedBox& box, const Ray& ray, float max_distance);

}  // namespace rt
