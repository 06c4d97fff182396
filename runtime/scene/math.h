#pragma once
// Plain value types for geometry and colour.
#include <cmath>

namespace rt {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

// An angle in degrees brought into [0, 360).
inline float normalize_degrees(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// A rotation matrix.
struct Mat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    Vec3 operator*(const Vec3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 operator*(const Mat3& o) const;
    Mat3 transposed() const;

    // Euler angles in degrees, applied about z first, then x, then y.
    static Mat3 from_euler(const Vec3& degrees);
    Vec3 to_euler() const;
};

// An affine transform: linear part (rotation and scale) plus translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    Vec3 apply(const Vec3& p) const;
    Vec3 apply_vector(const Vec3& v) const;
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
    static Affine trs(const Vec3& position, const Vec3& euler_degrees, const Vec3& scale);
};

}  // namespace rt
