#pragma once
#include "engine/physics/Collider.h"

namespace fw {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vector3& center = Vector3::zero()) : mRadius(radius), mCenter(center) {}

  float radius() const { return mRadius; }
  void SetRadius(float r);
  const Vector3& center() const { return mCenter; }
  void SetCenter(const Vector3& c);
  // The radius as simulated: scaled by the largest axis of the object's scale.
  float worldRadius() const;
  Bounds bounds() const override;
  const char* typeName() const override { return "SphereCollider"; }

 private:
  btCollisionShape* BuildShape(const Vector3& scale, Vector3& center) override;
  float mRadius = 0.5f;
  Vector3 mCenter;
};

}  // namespace fw
