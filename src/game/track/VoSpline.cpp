/*
 * Appends control points to the curve and gathers their change flags. One overload derives
 * straight handles from a rotation and a distance; the other builds on it and then puts the
 * handles at explicit positions.
 */
#include "game/track/VoSpline.h"

#include "engine/scene/GameObject.h"

namespace frostwake {

using namespace fw;

// The returned reference points into mPoints, so the next append may invalidate it.
VoSplinePoint& VoSpline::AddPoint(const Vector3& inPos, const Quaternion& inRot, float inHandleDis, int inLineSteps) {
  mPoints.emplace_back(*this, inPos, inRot, inHandleDis, inLineSteps);
  return mPoints.back();
}

VoSplinePoint& VoSpline::AddPoint(const Vector3& inPos, const Quaternion& inRot, const Vector3& inHandle0,
                                  const Vector3& inHandle1) {
  // Authored handles need not be collinear: keep them as given, unlocked.
  VoSplinePoint& point = AddPoint(inPos, inRot, 0.0f, 0);
  // The constructor locks the handles in line, so the lock is released before they are placed
  // independently.
  point.UnlockHandles();
  point.mHandle0->transform().SetPosition(inHandle0);
  point.mHandle1->transform().SetPosition(inHandle1);
  point.mHandle0LockDis = Vector3::Distance(inHandle0, inPos);
  point.mHandle1LockDis = Vector3::Distance(inHandle1, inPos);
  point.mLockVector = (inHandle0 - inPos).normalized();
  // Replaces the positions recorded by the constructor, when both handles still sat on the root.
  point.mHandle0LastLocalPos = point.mHandle0->transform().localPosition();
  point.mHandle1LastLocalPos = point.mHandle1->transform().localPosition();
  return point;
}

bool VoSpline::isChanged() {
  bool changed = false;
  // No early exit: stopping at the first change would leave later flags set for the next poll.
  for (VoSplinePoint& p : mPoints)
    if (p.isChanged()) changed = true;
  return changed;
}

}  // namespace frostwake
