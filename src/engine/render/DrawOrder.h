#pragma once
// The order a camera draws its opaque meshes in: by material queue, then nearest first, so the depth test
// turns away the hidden pixels of what comes later before a software rasteriser shades them.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace fw {

struct DrawKey {
  int queue = 0;
  float distance = 0.0f;  // squared, from the eye to the nearest point of the drawn box
};

class DrawOrder {
 public:
  // Squared distance from a point to a box; 0 inside it.
  static float NearestSquared(const Bounds& inBox, const Vector3& inEye);
  // The keys' indices in drawing order: queue, then distance; equal keys keep the order given.
  static std::vector<int> Opaque(const std::vector<DrawKey>& inKeys);
};

}  // namespace fw
