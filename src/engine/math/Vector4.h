/*
 * A four-component float vector with the basic arithmetic, length and blending operations,
 * convertible from and to Vector3.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace fw {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
  // The caller chooses w, for example 1 for a point or 0 for a direction when used with
  // homogeneous matrices.
  constexpr Vector4(const Vector3& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW) {}

  // Unchecked: any index other than 0, 1 or 2 reaches w.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  // The tolerance covers w too, so vectors differing only there are unequal.
  bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(const Vector4& o) const { return !(*this == o); }

  // Drops w without dividing by it; a perspective divide is left to the caller.
  Vector3 xyz() const { return {x, y, z}; }
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

}  // namespace fw
