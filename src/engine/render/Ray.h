#pragma once
#include "engine/math/Vector3.h"

namespace fw {

// A half-line from origin along a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Ray() = default;
  Ray(const Vector3& inOrigin, const Vector3& inDirection) : origin(inOrigin), direction(inDirection.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace fw
