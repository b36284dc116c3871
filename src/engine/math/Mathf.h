/*
 * Stateless scalar arithmetic, where the later helpers are built from the earlier ones. Clamp01
 * bounds the blend factor of Lerp, LerpAngle and SmoothStep, while LerpUnclamped extrapolates.
 * Repeat carries PingPong and DeltaAngle, and DeltaAngle carries LerpAngle and MoveTowardsAngle,
 * so a change to its wrapping reaches all of them. The trigonometric wrappers hand radians
 * straight to the standard library, so degrees need Deg2Rad first.
 */
#pragma once
// Scalar helpers with the engine's conventions: degrees for angles, blends clamped to [0, 1].
#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive denormal, not the rounding step near 1: adding it to 1 changes nothing.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Sin(float r) { return std::sin(r); }
  static float Cos(float r) { return std::cos(r); }
  static float Tan(float r) { return std::tan(r); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Rounds down before the cast, which alone would cut towards zero: -1.5 gives -2, not -1.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Halves round to the even neighbour, as the engine's rounding always has.
  static float Round(float v) { return std::nearbyint(v); }
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  // Sign of zero is 1.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends give 0 instead of dividing by zero. The ends may run downwards: from 10 to 0, the
  // value 2.5 gives 0.75.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

  // Wraps t into [0, length).
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // Folds a cycle of twice the length into a triangle wave: with length 3, t = 4 gives 3 - |4 - 3|
  // = 2.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }

  // Shortest signed difference between two angles, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    // Repeat makes the difference non-negative, so only the upper half needs shifting: from 10 to
    // 350 it is 340, then -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  static float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target within the last step keeps the value from swinging around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than target, so the step takes the short way across 0. From 350
    // towards 20 by at most 10, d is 30 and the result 360, again unwrapped.
    return MoveTowards(current, current + d, maxDelta);
  }

  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Critically damped spring towards target; velocity is kept by the caller between calls.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = Infinity) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of exp(-x), the decay over this step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Keeps the real target for the overshoot test, since target is moved below when the distance
    // is clamped.
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the result has reached or passed the real target from the side it started on. It
    // then snaps there, and with out equal to original a positive deltaTime leaves velocity at
    // zero.
    if ((original - current > 0.0f) == (out > original)) {
      out = original;
      velocity = (out - original) / deltaTime;
    }
    return out;
  }

  // Equal within a relative tolerance, or a small absolute one near zero.
  static bool Approximately(float a, float b) {
    // The relative part alone would be zero for two zeros and fail the strict comparison; the
    // absolute floor covers that.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
  }
};

}  // namespace fw
