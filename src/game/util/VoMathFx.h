#pragma once
// Easing curves and nearest points. "value" is the blend parameter.
#include "engine/math/Vector3.h"

namespace frostwake {

class VoMathFx {
 public:
  static float Hermite(float start, float end, float value);
  static float Sinerp(float start, float end, float value);
  static float Coserp(float start, float end, float value);
  // Overshoots and settles.
  static float Berp(float start, float end, float value);
  static float SmoothStep(float x, float min, float max);
  // Not clamped.
  static float Lerp(float start, float end, float value);
  static fw::Vector3 NearestPoint(const fw::Vector3& lineStart, const fw::Vector3& lineEnd, const fw::Vector3& point);
  // As NearestPoint, kept between the two points.
  static fw::Vector3 NearestPointStrict(const fw::Vector3& lineStart, const fw::Vector3& lineEnd,
                                        const fw::Vector3& point);
  // A decaying oscillation, 0 at x = 1.
  static float Bounce(float x);
  static bool Approx(float val, float about, float range);
  static bool Approx(const fw::Vector3& val, const fw::Vector3& about, float range);
  // Blends angles in degrees across the 0/360 seam.
  static float Clerp(float start, float end, float value);
};

}  // namespace frostwake
