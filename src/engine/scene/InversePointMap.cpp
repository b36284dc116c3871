/*
 * Copies the chain of transforms from root to target once, then undoes it level by level for each
 * point.
 */
#include "engine/scene/InversePointMap.h"

#include "engine/scene/Transform.h"

namespace fw {

InversePointMap::InversePointMap(const Transform& inTransform) {
  int depth = 0;
  for (const Transform* t = &inTransform; t; t = t->parent()) ++depth;
  if (depth > kMaxLevels) {
    // Only the pointer is kept, so here the transform must outlive the map.
    mDeep = &inTransform;
    return;
  }
  mCount = depth;
  int i = depth;
  // Filled from the back: of three levels, the root lands at 0.
  for (const Transform* t = &inTransform; t; t = t->parent())
    mLevels[--i] = {Quaternion::Inverse(t->localRotation()), t->localPosition(), t->localScale()};
}

Vector3 InversePointMap::operator()(const Vector3& p) const {
  if (mDeep) return mDeep->InverseTransformPoint(p);
  // The same steps as InverseTransformPoint, root first.
  auto undo = [](float x, float s) { return s != 0.0f ? x / s : 0.0f; };
  Vector3 r = p;
  for (int i = 0; i < mCount; ++i) {
    const Level& l = mLevels[i];
    // An axis of zero scale gives 0 instead of a division.
    Vector3 v = l.inverseRotation * (r - l.position);
    r = {undo(v.x, l.scale.x), undo(v.y, l.scale.y), undo(v.z, l.scale.z)};
  }
  return r;
}

}  // namespace fw
