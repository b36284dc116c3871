/*
 * Shapes a blend parameter with a polynomial or sine and uses the result to mix start and end. The
 * point helpers project onto a line through its unit direction, and the comparisons test a strict
 * distance, so a difference equal to the range fails.
 */
#include "game/util/VoMathFx.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace frostwake {
using namespace fw;

float VoMathFx::Hermite(float start, float end, float value) {
  return Mathf::Lerp(start, end, value * value * (3.0f - 2.0f * value));
}

float VoMathFx::Sinerp(float start, float end, float value) {
  return Mathf::Lerp(start, end, std::sin(value * Mathf::PI * 0.5f));
}

float VoMathFx::Coserp(float start, float end, float value) {
  return Mathf::Lerp(start, end, 1.0f - std::cos(value * Mathf::PI * 0.5f));
}

float VoMathFx::Berp(float start, float end, float value) {
  // The clamp keeps 1 - v from going negative, for which the fractional power would give NaN.
  const float v = Mathf::Clamp01(value);
  const float shaped =
      (std::sin(v * Mathf::PI * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
  return start + (end - start) * shaped;
}

float VoMathFx::SmoothStep(float x, float min, float max) {
  // x is rescaled to 0..1 before the curve, so min and max must differ. With 0 to 10, x = 2.5
  // gives v = 0.25 and a result of about 0.156.
  const float v = (Mathf::Clamp(x, min, max) - min) / (max - min);
  return -2.0f * v * v * v + 3.0f * v * v;
}

float VoMathFx::Lerp(float start, float end, float value) { return (1.0f - value) * start + value * end; }

Vector3 VoMathFx::NearestPoint(const Vector3& lineStart, const Vector3& lineEnd, const Vector3& point) {
  const Vector3 dir = (lineEnd - lineStart).normalized();
  return lineStart + dir * Vector3::Dot(point - lineStart, dir);
}

Vector3 VoMathFx::NearestPointStrict(const Vector3& lineStart, const Vector3& lineEnd, const Vector3& point) {
  const Vector3 full = lineEnd - lineStart;
  const Vector3 dir = full.normalized();
  // Limits the projection to the segment's length, so points beyond either end map to that end.
  const float along = Mathf::Clamp(Vector3::Dot(point - lineStart, dir), 0.0f, full.magnitude());
  return lineStart + dir * along;
}

float VoMathFx::Bounce(float x) { return std::fabs(std::sin(6.28f * (x + 1.0f) * (x + 1.0f)) * (1.0f - x)); }

bool VoMathFx::Approx(float val, float about, float range) { return std::fabs(val - about) < range; }

bool VoMathFx::Approx(const Vector3& val, const Vector3& about, float range) {
  // Squares are compared to avoid a square root.
  return (val - about).sqrMagnitude() < range * range;
}

float VoMathFx::Clerp(float start, float end, float value) {
  const float diff = end - start;
  // A gap over 180 degrees is crossed the short way: 350 to 10 covers 20 degrees and is 360
  // halfway. The result is not wrapped, so 10 to 350 ends at -10.
  if (diff < -180.0f) return start + (360.0f - start + end) * value;
  if (diff > 180.0f) return start - (360.0f - end + start) * value;
  return start + diff * value;
}

}  // namespace frostwake
