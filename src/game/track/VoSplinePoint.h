#pragma once
// One control point of a VoSpline: a root on the curve and two handles, each its own scene object
// ("Point" under the spline, with "Root", "Handle0" and "Handle1" under it).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class VoSpline;

class VoSplinePoint {
 public:
  fw::GameObject* mRoot = nullptr;
  fw::GameObject* mHandle0 = nullptr;  // incoming
  fw::GameObject* mHandle1 = nullptr;  // outgoing
  int mLineSteps = 0;
  bool mIsHandlesLocked = false;
  float mHandle0LockDis = 0.0f;
  float mHandle1LockDis = 0.0f;
  fw::Vector3 mLockVector;
  bool mIsChanged = false;
  bool mIsInitialLocalInfoSet = false;
  fw::Quaternion mRootLastLocalRotation;
  fw::Vector3 mRootLastLocalPos;
  fw::Vector3 mHandle0LastLocalPos;
  fw::Vector3 mHandle1LastLocalPos;

  VoSplinePoint() = default;
  // Creates the point's objects under the spline, handles along the root's forward, then locks them.
  VoSplinePoint(VoSpline& inSpline, const fw::Vector3& inPos, const fw::Quaternion& inRot, float inHandleDis,
                int inLineSteps);

  // Reading clears the flag.
  bool isChanged() {
    bool changed = mIsChanged;
    mIsChanged = false;
    return changed;
  }
  void SetIsChanged(bool inIsChanged) { mIsChanged = inIsChanged; }
  bool isHandlesLocked() const { return mIsHandlesLocked; }
  void SetIsHandlesLocked(bool inIsLocked);

  fw::Vector3 rootPosition() const;
  fw::Quaternion rootRotation() const;
  fw::Vector3 handle0Position() const;
  fw::Vector3 handle1Position() const;

  void LockHandles();
  void UnlockHandles() { mIsHandlesLocked = false; }
  void UpdateForward(bool inIsEnd);
  // Edit-time sync after the designer may have moved the root or a handle.
  void UpdateMovement();
};

}  // namespace frostwake
