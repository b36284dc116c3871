/*
 * A box collider that stores an unscaled local size and centre, from which its world bounds and
 * its Bullet shape are derived.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace fw {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3::zero()) : mSize(size), mCenter(center) {}

  const Vector3& size() const { return mSize; }
  void SetSize(const Vector3& s);
  const Vector3& center() const { return mCenter; }
  void SetCenter(const Vector3& c);
  Bounds bounds() const override;
  const char* typeName() const override { return "BoxCollider"; }

 private:
  btCollisionShape* BuildShape(const Vector3& scale, Vector3& center) override;
  // Full edge lengths, halved wherever Bullet or Bounds needs half sizes.
  Vector3 mSize = Vector3::one();
  Vector3 mCenter;
};

}  // namespace fw
