#pragma once
#include "engine/math/Vector3.h"

namespace fw {

// Unit rotation (x, y, z, w). Forward, up and right of a rotation are it applied to (0,0,1), (0,1,0),
// (1,0,0). Euler angles are degrees: x pitch, y yaw, z roll, applied roll first, then pitch, then yaw.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(const Vector3& v) const;

  // Same rotation when the dot product exceeds 0.999999 (q and -q are one rotation).
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }

  Vector3 eulerAngles() const;  // each in [0, 360)
  Quaternion normalized() const;
  void Normalize() { *this = normalized(); }

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion Inverse(const Quaternion& q);
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Rotation from the orthonormal basis columns right, up, forward.
  static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
};

}  // namespace fw
