/*
 * A two-component float vector with arithmetic, interpolation and measuring helpers. Operators
 * return new values, except the compound ones and Normalize, which change the object in place. The
 * length-based helpers build on sqrMagnitude, and very short vectors are treated as having no
 * direction.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace fw {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  // Index 0 is x and any other index gives y; there is no range check.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
  friend Vector2 operator*(float s, Vector2 v) { return v * s; }

  // Equal means closer than about 1e-5, so a chain of equal vectors can still drift apart.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vector2 o) const { return !(*this == o); }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // At or below 1e-5 the result is zero rather than a unit vector, so callers can test for a
    // missing direction.
    return m > 1e-5f ? *this / m : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // t is held to 0..1 and the result stays between a and b; LerpUnclamped extrapolates instead.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Returning the target itself avoids overshoot and rounding residue. The zero test matters
    // when maxDelta is negative, where d / m would divide by zero; otherwise a negative step moves
    // away.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can carry the cosine of parallel vectors slightly past 1, and acos would then give
    // NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
};

}  // namespace fw
