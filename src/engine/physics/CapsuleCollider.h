#pragma once
#include "engine/physics/Collider.h"

namespace fw {

// A capsule along one local axis: 0 x, 1 y, 2 z. Height is end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1)
      : mRadius(radius), mHeight(height), mDirection(direction) {}

  float radius() const { return mRadius; }
  void SetRadius(float r);
  float height() const { return mHeight; }
  void SetHeight(float h);
  int direction() const { return mDirection; }
  void SetDirection(int axis);
  const Vector3& center() const { return mCenter; }
  void SetCenter(const Vector3& c);
  Bounds bounds() const override;
  const char* typeName() const override { return "CapsuleCollider"; }

 private:
  btCollisionShape* BuildShape(const Vector3& scale, Vector3& center) override;
  float mRadius = 0.5f;
  float mHeight = 2.0f;
  int mDirection = 1;
  Vector3 mCenter;
};

}  // namespace fw
