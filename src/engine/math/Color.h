/*
 * A plain RGBA value with named constants, per-channel arithmetic, tolerant comparison and clamped
 * interpolation.
 */
#pragma once
#include "engine/math/Mathf.h"

namespace fw {

// RGBA, each channel a float in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  // The operators treat alpha like the other channels and never clamp: white plus white gives 2 in
  // all four, so a caller needing [0, 1] must clamp the result.
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  bool operator==(const Color& o) const {
    Color d = *this - o;
    // Compares squared distance, so colours match when less than about 1e-5 apart overall. One
    // 8-bit step, 1/255, squares to about 1.5e-5 and still counts as different.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
  }
  bool operator!=(const Color& o) const { return !(*this == o); }

  static Color Lerp(const Color& x, const Color& y, float t) {
    // Beyond the ends the result stays at x or y: t = 1.5 gives y.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace fw
