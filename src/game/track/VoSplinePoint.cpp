/*
 * Manages one control point as three scene objects, a root and two handles, all siblings under a
 * "Point" object. Because the handles are not children of the root, moving it does not carry them
 * along; UpdateMovement compares local transforms with the last recorded ones and moves the
 * handles itself. While locked, the handles lie on opposite sides of the root along mLockVector,
 * which points from the root to handle 0, each at its own distance.
 */
#include "game/track/VoSplinePoint.h"

#include "engine/scene/GameObject.h"
#include "game/track/VoSpline.h"

namespace frostwake {

using namespace fw;

// Handle 0 goes behind the root and handle 1 ahead of it along the rotated forward axis.
// LockHandles comes last because it measures the distances and direction from these positions.
VoSplinePoint::VoSplinePoint(VoSpline& inSpline, const Vector3& inPos, const Quaternion& inRot, float inHandleDis,
                             int inLineSteps) {
  GameObject* point = GameObject::Create("Point", inSpline.gameObject());
  mRoot = GameObject::Create("Root", point);
  mHandle0 = GameObject::Create("Handle0", point);
  mHandle1 = GameObject::Create("Handle1", point);
  mRoot->transform().SetPositionAndRotation(inPos, inRot);
  Vector3 forward = inRot * Vector3::forward();
  mHandle0->transform().SetPosition(inPos - forward * inHandleDis);
  mHandle1->transform().SetPosition(inPos + forward * inHandleDis);
  mLineSteps = inLineSteps;
  LockHandles();
}

// Locking may move handle 1 into line; unlocking leaves both handles where they are.
void VoSplinePoint::SetIsHandlesLocked(bool inIsLocked) {
  if (inIsLocked)
    LockHandles();
  else
    mIsHandlesLocked = false;
}

// These getters fall back when an object is missing: a handle reports the root's position, and the
// root reports zero and identity.
Vector3 VoSplinePoint::rootPosition() const { return mRoot ? mRoot->transform().position() : Vector3::zero(); }
Quaternion VoSplinePoint::rootRotation() const {
  return mRoot ? mRoot->transform().rotation() : Quaternion::identity();
}
Vector3 VoSplinePoint::handle0Position() const { return mHandle0 ? mHandle0->transform().position() : rootPosition(); }
Vector3 VoSplinePoint::handle1Position() const { return mHandle1 ? mHandle1->transform().position() : rootPosition(); }

// Handle 0 sets the direction and handle 1 is swung opposite it, keeping its own distance. With
// the root at the origin, handle 0 at (-2, 0, 0) and handle 1 at (0, 0, 3), handle 1 moves to (3,
// 0, 0).
void VoSplinePoint::LockHandles() {
  mIsHandlesLocked = true;
  if (!mRoot || !mHandle0 || !mHandle1) return;
  Vector3 root = rootPosition();
  mHandle0LockDis = Vector3::Distance(handle0Position(), root);
  mHandle1LockDis = Vector3::Distance(handle1Position(), root);
  mLockVector = (handle0Position() - root).normalized();
  mHandle0->transform().SetPosition(root + mLockVector * mHandle0LockDis);
  mHandle0LastLocalPos = mHandle0->transform().localPosition();
  mHandle1->transform().SetPosition(root - mLockVector * mHandle1LockDis);
  mHandle1LastLocalPos = mHandle1->transform().localPosition();
}

// Turns the root to face along the curve: towards handle 1, or for an end point directly away from
// handle 0. The current up vector is passed to LookAt so the point keeps its banking as far as the
// new direction allows.
void VoSplinePoint::UpdateForward(bool inIsEnd) {
  if (!mRoot) return;
  Transform& root = mRoot->transform();
  Vector3 up = root.up();
  Vector3 target = inIsEnd ? root.position() + (root.position() - handle0Position()).normalized() : handle1Position();
  root.LookAt(target, up);
}

// Handles the root first, then handle 0, then handle 1, recording new positions as it goes so that
// its own corrections are not taken for edits in the later checks.
void VoSplinePoint::UpdateMovement() {
  if (!mRoot || !mHandle0 || !mHandle1) return;
  Transform& root = mRoot->transform();
  Transform& h0 = mHandle0->transform();
  Transform& h1 = mHandle1->transform();
  // The first call takes the current placement as the baseline, so it reports no change.
  if (!mIsInitialLocalInfoSet) {
    mRootLastLocalRotation = root.localRotation();
    mRootLastLocalPos = root.localPosition();
    mHandle0LastLocalPos = h0.localPosition();
    mHandle1LastLocalPos = h1.localPosition();
    mIsInitialLocalInfoSet = true;
  }
  if (root.localPosition() != mRootLastLocalPos) {
    mIsChanged = true;
    // Locked handles are rebuilt from the stored direction and distances, which overrides a handle
    // dragged in the same call; unlocked ones are shifted by the root's delta.
    if (mIsHandlesLocked) {
      h0.SetPosition(root.position() + mLockVector * mHandle0LockDis);
      h1.SetPosition(root.position() - mLockVector * mHandle1LockDis);
    } else {
      Vector3 delta = root.localPosition() - mRootLastLocalPos;
      h0.SetPosition(h0.position() + delta);
      h1.SetPosition(h1.position() + delta);
    }
    // Without these updates the handle checks below would see the shift as a drag.
    mHandle0LastLocalPos = h0.localPosition();
    mHandle1LastLocalPos = h1.localPosition();
    mRootLastLocalPos = root.localPosition();
  }
  // A turn of the root raises the flag but leaves the handles in place.
  if (root.localRotation() != mRootLastLocalRotation) {
    mIsChanged = true;
    mRootLastLocalRotation = root.localRotation();
  }
  if (h0.localPosition() != mHandle0LastLocalPos) {
    mIsChanged = true;
    mHandle0LockDis = Vector3::Distance(h0.position(), root.position());
    mHandle0LastLocalPos = h0.localPosition();
    // Handle 1 mirrors the new direction at its old distance. With the root at the origin, handle
    // 0 dragged to (0, 0, -4) and a handle 1 distance of 3, handle 1 goes to (0, 0, 3).
    if (mIsHandlesLocked) {
      mLockVector = (h0.position() - root.position()).normalized();
      h1.SetPosition(root.position() - mLockVector * mHandle1LockDis);
      // Marks handle 1 as already seen, so if both locked handles moved in one call, handle 0
      // wins.
      mHandle1LastLocalPos = h1.localPosition();
    }
  }
  if (h1.localPosition() != mHandle1LastLocalPos) {
    mIsChanged = true;
    mHandle1LockDis = Vector3::Distance(h1.position(), root.position());
    mHandle1LastLocalPos = h1.localPosition();
    if (mIsHandlesLocked) {
      // Subtracts in the opposite order to the handle 0 case, because mLockVector has to keep
      // pointing towards handle 0.
      mLockVector = (root.position() - h1.position()).normalized();
      h0.SetPosition(root.position() + mLockVector * mHandle0LockDis);
      mHandle0LastLocalPos = h0.localPosition();
    }
  }
}

}  // namespace frostwake
