/*
 * Both curves share one speed fraction, so pitch and volume rise together from idle to top.
 */
#include "game/fx/SkiEngineSound.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace frostwake {
using namespace fw;

namespace {
// The sign is ignored, so reversing sounds like driving forward. A speed of 150 gives 0.5, hence
// pitch 1.25 and volume factor 0.775.
float Fraction(float inSpeed) {
  return std::isnan(inSpeed) ? 0.0f : Mathf::Clamp01(std::fabs(inSpeed) / SkiEngineSound::kTopSpeed);
}
}  // namespace

float SkiEngineSound::Pitch(float inSpeed) { return Mathf::Lerp(kIdlePitch, kTopPitch, Fraction(inSpeed)); }

float SkiEngineSound::Volume(float inSpeed) { return Mathf::Lerp(kIdleVolume, 1.0f, Fraction(inSpeed)); }

}  // namespace frostwake
