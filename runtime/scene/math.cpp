/*
 * Builds, combines and undoes the rotations and affine transforms behind the scene graph. Matrices
 * act on column vectors, so in a product the right-hand factor applies first. Affine::trs() makes
 * a local matrix, operator* chains it under its parents, and inverse() leads from world space back
 * to local.
 */
#include "runtime/scene/math.h"

#include <numbers>

namespace rt {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Mat3 Mat3::transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
}

Mat3 Mat3::from_euler(const Vec3& d) {
    const float cx = std::cos(d.x * kDegToRad), sx = std::sin(d.x * kDegToRad);
    const float cy = std::cos(d.y * kDegToRad), sy = std::sin(d.y * kDegToRad);
    const float cz = std::cos(d.z * kDegToRad), sz = std::sin(d.z * kDegToRad);
    Mat3 r;
    // R = Ry * Rx * Rz
    r.m[0][0] = cy * cz + sy * sx * sz;
    r.m[0][1] = -cy * sz + sy * sx * cz;
    r.m[0][2] = sy * cx;
    r.m[1][0] = cx * sz;
    r.m[1][1] = cx * cz;
    r.m[1][2] = -sx;
    r.m[2][0] = -sy * cz + cy * sx * sz;
    r.m[2][1] = sy * sz + cy * sx * cz;
    r.m[2][2] = cy * cx;
    return r;
}

Vec3 Mat3::to_euler() const {
    float sx = -m[1][2];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    const float x = std::asin(sx);
    float y, z;
    // Both atan2 arguments carry the factor cos x, which cancels while it is above zero; near 90
    // degrees both vanish and the angles are lost.
    if (std::abs(sx) < 0.99999f) {
        z = std::atan2(m[1][0], m[1][1]);
        y = std::atan2(m[0][2], m[2][2]);
    } else {  // gimbal lock: put all of the turn into y
        z = 0;
        // At x = 90 just y - z can be recovered: (90, 50, 20) reads back as (90, 30, 0), the same
        // rotation.
        y = std::atan2(-m[2][0], m[0][0]);
    }
    return {normalize_degrees(x * kRadToDeg), normalize_degrees(y * kRadToDeg),
            normalize_degrees(z * kRadToDeg)};
}

Vec3 Affine::apply_vector(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 Affine::apply(const Vec3& p) const {
    return apply_vector(p) + t;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    // The inner translation goes through the outer transform, so a child's offset is turned and
    // scaled by its parent.
    r.t = apply(o.t);
    return r;
}

Affine Affine::inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Affine r;
    // For a trs() matrix det is the product of the scales, so a uniform 0.00005 (about 1.25e-13)
    // lands here too. The result just subtracts the translation.
    if (std::abs(det) < 1e-12f) {  // a zero scale somewhere: the best we can do is drop it
        r.t = t * -1.0f;
        return r;
    }
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // Undoing q = M * p + t gives p = inv(M) * q - inv(M) * t, so the linear part must be filled
    // in first.
    r.t = r.apply_vector(t) * -1.0f;
    return r;
}

Affine Affine::trs(const Vec3& position, const Vec3& euler_degrees, const Vec3& scale) {
    const Mat3 rot = Mat3::from_euler(euler_degrees);
    Affine r;
    for (int i = 0; i < 3; ++i) {
        // Scale multiplies whole columns, meaning it applies before the rotation; rotation_of() in
        // game_object.cpp relies on this to divide it out.
        r.m[i][0] = rot.m[i][0] * scale.x;
        r.m[i][1] = rot.m[i][1] * scale.y;
        r.m[i][2] = rot.m[i][2] * scale.z;
    }
    r.t = position;
    return r;
}

}  // namespace rt
