#pragma once
// Maps many points into one transform's space, as Transform::InverseTransformPoint does, bit for bit,
// with each level's inverse rotation worked out once instead of once a point. Made for a loop over
// many points against one transform; it reads the chain when made, so make it again after a move.
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace fw {

class Transform;

class InversePointMap {
 public:
  explicit InversePointMap(const Transform& inTransform);
  Vector3 operator()(const Vector3& p) const;

 private:
  struct Level {
    Quaternion inverseRotation;
    Vector3 position;
    Vector3 scale;
  };
  // Scene chains are shallow; a deeper one is mapped by the transform itself.
  static constexpr int kMaxLevels = 8;
  std::array<Level, kMaxLevels> mLevels{};  // root first
  int mCount = 0;
  const Transform* mDeep = nullptr;
};

}  // namespace fw
