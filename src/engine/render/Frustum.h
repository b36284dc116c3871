#pragma once
// What a view can see: the six planes of its frustum, and boxes carried into the world by a model matrix.
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace fw {

// The world box around a box in a model's frame.
inline Bounds WorldBox(const Bounds& inLocal, const Matrix4x4& inModel) {
  const Vector3& e = inLocal.extents;
  const Vector3 world(std::abs(inModel(0, 0)) * e.x + std::abs(inModel(0, 1)) * e.y + std::abs(inModel(0, 2)) * e.z,
                      std::abs(inModel(1, 0)) * e.x + std::abs(inModel(1, 1)) * e.y + std::abs(inModel(1, 2)) * e.z,
                      std::abs(inModel(2, 0)) * e.x + std::abs(inModel(2, 1)) * e.y + std::abs(inModel(2, 2)) * e.z);
  return Bounds(inModel.MultiplyPoint3x4(inLocal.center), world * 2.0f);
}

// The six planes of a view's frustum (inside: dot(xyz, p) + w >= 0), from its view-projection matrix.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4x4& inViewProjection) {
    auto row = [&](int r) {
      return Vector4(inViewProjection(r, 0), inViewProjection(r, 1), inViewProjection(r, 2), inViewProjection(r, 3));
    };
    const Vector4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
      const Vector4 a = row(axis);
      planes[axis * 2] = Vector4(w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w);
      planes[axis * 2 + 1] = Vector4(w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w);
    }
  }
  // Whether a world box may show: false only when it lies wholly outside one plane.
  bool MaySee(const Bounds& inWorld) const {
    const Vector3& c = inWorld.center;
    const Vector3& e = inWorld.extents;
    for (const Vector4& p : planes) {
      const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -reach) return false;
    }
    return true;
  }
  // Whether a box in a model's frame may show.
  bool MaySee(const Bounds& inLocal, const Matrix4x4& inModel) const { return MaySee(WorldBox(inLocal, inModel)); }
};

}  // namespace fw
