/*
 * The three-component vector used for positions, directions and scales, with value-returning
 * operators and static geometry helpers. Lengths, equality and distances derive from sqrMagnitude,
 * and ProjectOnPlane and SignedAngle are built on Project and Angle. Degenerate input has fixed
 * answers: a vector too short to normalise becomes zero, projection onto a near-zero vector is
 * zero, and an angle with one is 0.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace fw {

// Left-handed: X right, Y up, Z forward.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  // Unchecked: 0 is x, 1 is y and anything else is z. Loops over axes use this to address a
  // component by number.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  friend Vector3 operator*(float s, const Vector3& v) { return v * s; }

  // Equal when the squared length of the difference is below 1e-10.
  bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(const Vector3& o) const { return !(*this == o); }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A length of 1e-5 or less yields exactly zero, never a tiny or infinite direction. Code that
  // needs a real direction must test for that.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping a and b flips the sign. Parallel vectors give zero, and the length
  // equals the product of both lengths and the sine of the angle between them.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static float SqrDistance(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares skips the root for vectors already short enough. (3, 4, 0) with limit 2
    // has sq = 25 and becomes (1.2, 1.6, 0).
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // The last step lands exactly on the target. The zero test covers a negative maxDelta at the
    // target, where d / m would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < 1e-15f) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 of it, (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
  }
  // With a near-zero normal the projection is zero and v comes back unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
  // The normal must have unit length, as nothing here divides by it. (1, -1, 0) against (0, 1, 0)
  // has dot -1 and becomes (1, 1, 0).
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }
  // Unsigned angle in degrees.
  static float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // The clamp keeps rounding from taking the cosine outside acos's domain.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Angle in degrees, signed by the side of `axis` the turn from `from` to `to` goes (clockwise seen
  // from above is positive for axis up).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // Only the sign of the dot product counts, so the axis length is irrelevant. Forward to right
    // about up has cross (0, 1, 0) and gives +90; a zero dot, as for opposite vectors, stays
    // positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
  }
};

}  // namespace fw
