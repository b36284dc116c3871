/*
 * Keeps an axis-aligned box as centre and half size, deriving its corners on demand.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace fw {

// Axis-aligned box by centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  Bounds(const Vector3& inCenter, const Vector3& size) : center(inCenter), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Needs lo <= hi on each axis, or extents turn negative and Contains rejects every point. For x,
  // 2 and 6 give centre 4, extent 2.
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  // Points exactly on a face count as inside.
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
};

}  // namespace fw
