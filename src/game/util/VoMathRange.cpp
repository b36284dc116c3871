/*
 * Corrects the value whenever a bound or the value itself is set through the methods, without
 * comparing the bounds with each other. Constructing with 2 and 5 raises the initial 0 to 2.
 */
#include "game/util/VoMathRange.h"

#include <cmath>

#include "engine/math/Random.h"

namespace frostwake {

VoMathRange::VoMathRange(float inMin, float inMax) {
  SetMin(inMin);
  SetMax(inMax);
}

void VoMathRange::Clamp() {
  if (mValue < mMin) mValue = mMin;
  if (mValue > mMax) mValue = mMax;
}

void VoMathRange::SetMin(float inMin) {
  mMin = inMin;
  if (mValue < mMin) mValue = mMin;
}

void VoMathRange::SetMax(float inMax) {
  mMax = inMax;
  if (mValue > mMax) mValue = mMax;
}

void VoMathRange::SetValue(float inValue) {
  if (inValue < mMin)
    mValue = mMin;
  else if (inValue > mMax)
    mValue = mMax;
  else
    mValue = inValue;
}

// The absolute value keeps the width positive even when the minimum exceeds the maximum.
float VoMathRange::distance() const { return std::fabs(mMax - mMin); }

float VoMathRange::GetRandomFloat() const { return fw::Random::Range(mMin, mMax); }

int VoMathRange::GetRandomInt() const {
  // Bounds 1.9 and 4.9 become 1 and 4.
  return fw::Random::Range(static_cast<int>(std::trunc(mMin)), static_cast<int>(std::trunc(mMax)));
}

}  // namespace frostwake
