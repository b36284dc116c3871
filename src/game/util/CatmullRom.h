#pragma once
// The one uniform Catmull-Rom formula, for any vector type with the usual operators: the tracks are
// swept and the racing lines smoothed with it, so every caller must get the same float results.

namespace frostwake {

// The point between inP1 and inP2 at inT (0 at inP1, 1 at inP2); inT is not clamped.
template <class V>
V CatmullRom(float inT, const V& inP0, const V& inP1, const V& inP2, const V& inP3) {
  float t2 = inT * inT, t3 = t2 * inT;
  return (inP1 * 2.0f) * 0.5f + (inP2 - inP0) * (0.5f * inT) +
         (inP0 * 2.0f - inP1 * 5.0f + inP2 * 4.0f - inP3) * (0.5f * t2) +
         (-inP0 + inP1 * 3.0f - inP2 * 3.0f + inP3) * (0.5f * t3);
}

}  // namespace frostwake
