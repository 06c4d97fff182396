/*
 * Turns a collider into a box with its own, possibly slanted, axes and answers three questions
 * about it: its world bounds, whether it overlaps another box, and where a ray enters it. from()
 * splits each column of the world matrix into a unit direction and a length, and complete_frame()
 * fills in directions for columns of no length. The tests work from that stored centre, axes and
 * half-lengths alone.
 */
#include "runtime/physics/oriented_box.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/box_collider.h"
#include "runtime/scene/game_object.h"

namespace rt {

namespace {

constexpr float kTiny = 1e-9f;

float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Normalises in place. A vector shorter than kTiny is left as it was and reported false, which
// avoids a division by almost zero.
bool unit_or_zero(Vec3& v) {
    const float len = v.length();
    if (len < kTiny) return false;
    v = v * (1.0f / len);
    return true;
}

// Any unit vector at right angles to a unit vector.
Vec3 perpendicular(const Vec3& v) {
    // The cross product shrinks to nothing when v lies along the helper axis, so a v close to x is
    // crossed with y instead: (1, 0, 0) gives (0, 0, 1).
    Vec3 p = std::abs(v.x) < 0.9f ? cross(v, {1, 0, 0}) : cross(v, {0, 1, 0});
    unit_or_zero(p);
    return p;
}

// A side of zero length (a flat collider, a zero scale) still needs a direction: ray casts solve
// in the box's frame, and the face normals of a flat box are the normals of its outline.
void complete_frame(Vec3 (&axis)[3], const bool (&valid)[3]) {
    const int count = valid[0] + valid[1] + valid[2];
    if (count == 3) return;
    if (count == 0) {
        axis[0] = {1, 0, 0}, axis[1] = {0, 1, 0}, axis[2] = {0, 0, 1};
        return;
    }
    if (count == 1) {
        const int k = valid[0] ? 0 : (valid[1] ? 1 : 2);
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        axis[i] = perpendicular(axis[k]);
        axis[j] = cross(axis[k], axis[i]);
        return;
    }
    // The missing direction is the normal of the two known ones. If those are parallel their cross
    // product is near zero, and a perpendicular to one of them serves.
    const int k = !valid[0] ? 0 : (!valid[1] ? 1 : 2);
    Vec3 n = cross(axis[(k + 1) % 3], axis[(k + 2) % 3]);
    axis[k] = unit_or_zero(n) ? n : perpendicular(axis[(k + 1) % 3]);
}

// Half the length of the box's shadow on l, which must be a unit vector. A cube with half-lengths
// 0.5 gives 0.5 along an edge and about 0.707 along a face diagonal.
float radius_along(const OrientedBox& b, const Vec3& l) {
    return std::abs(dot(b.axis[0], l)) * b.half[0] + std::abs(dot(b.axis[1], l)) * b.half[1] +
           std::abs(dot(b.axis[2], l)) * b.half[2];
}

// True when the axis (any length) separates the boxes. A near-zero axis (parallel edges) says
// nothing and never separates.
bool separates(Vec3 l, const OrientedBox& a, const OrientedBox& b, const Vec3& between) {
    if (!unit_or_zero(l)) return false;
    const float ra = radius_along(a, l), rb = radius_along(b, l);
    // The margin grows with the boxes so that rounding does not part boxes that just touch. With
    // ra and rb both 0.5, the centres must be more than 1.00002 apart along l.
    return std::abs(dot(between, l)) > ra + rb + 1e-5f * (1 + ra + rb);
}

// In a slanted box the edge axis[i] need not be at right angles to the face, so the normal comes
// from the other two edges. It may not have unit length; separates() normalises it.
Vec3 face_normal(const OrientedBox& b, int i) {
    return cross(b.axis[(i + 1) % 3], b.axis[(i + 2) % 3]);
}

}  // namespace

OrientedBox OrientedBox::of(const BoxCollider& collider) {
    return from(collider.object().world_matrix(), collider.size, collider.offset);
}

OrientedBox OrientedBox::from(const Affine& world, const Vec3& size, const Vec3& offset) {
    OrientedBox box;
    box.centre = world.apply(offset);
    const float sizes[3] = {size.x, size.y, size.z};
    bool valid[3];
    for (int i = 0; i < 3; ++i) {
        Vec3 edge{world.m[0][i], world.m[1][i], world.m[2][i]};
        const float scale = edge.length();
        valid[i] = unit_or_zero(edge);
        box.axis[i] = edge;
        // The column's length is the scale: size 2 under scale 3 gives a half-length of 3. A
        // negative size counts as its absolute value.
        box.half[i] = valid[i] ? std::abs(sizes[i]) * scale / 2 : 0;
    }
    complete_frame(box.axis, valid);
    return box;
}

Bounds OrientedBox::bounds() const {
    Vec3 reach;
    for (int i = 0; i < 3; ++i) {
        reach.x += std::abs(axis[i].x) * half[i];
        reach.y += std::abs(axis[i].y) * half[i];
        reach.z += std::abs(axis[i].z) * half[i];
    }
    return {centre - reach, centre + reach};
}

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
    const Vec3 between = b.centre - a.centre;
    for (int i = 0; i < 3; ++i) {
        if (separates(face_normal(a, i), a, b, between)) return false;
        if (separates(face_normal(b, i), a, b, between)) return false;
    }
    // Boxes can also be parted between two edges with no face normal showing it, so the nine edge
    // pairs are tried after the six face normals. One separating axis is enough to stop.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(cross(a.axis[i], b.axis[j]), a, b, between)) return false;
    return true;
}

float ray_entry(const OrientedBox& box, const Ray& ray, float max_distance) {
    if (max_distance < 0) return -1;
    // Solve in the box's own frame, where it is the block |x_i| <= half[i].
    Affine frame;
    for (int i = 0; i < 3; ++i) {
        frame.m[0][i] = box.axis[i].x;
        frame.m[1][i] = box.axis[i].y;
        frame.m[2][i] = box.axis[i].z;
    }
    frame.t = box.centre;
    const Affine to_box = frame.inverse();
    // The direction is not normalised again in the box's frame, so the solved values stay
    // multiples of ray.direction, and are distances when that has unit length.
    const Vec3 o = to_box.apply(ray.origin), d = to_box.apply_vector(ray.direction);
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
    constexpr float kSlack = 1e-5f;
    // Starting at 0 makes a ray that begins inside return 0, and makes a box wholly behind the
    // origin fail the enter > leave check.
    float enter = 0, leave = max_distance;
    for (int i = 0; i < 3; ++i) {
        const float h = box.half[i] + kSlack;
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise they set no limit.
        if (std::abs(dir[i]) < kTiny) {
            if (std::abs(origin[i]) > h) return -1;
            continue;
        }
        // With half[i] 0.5, origin -3 and direction 1, the ray is between these faces from about
        // 2.5 to 3.5. The slack gives a flat box a little thickness.
        float t1 = (-h - origin[i]) / dir[i], t2 = (h - origin[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return -1;
    }
    return enter;
}

}  // namespace rt
