/*
 * Splits the work between events and LateUpdate: the vehicle's events only record the target
 * position and rotation, and LateUpdate applies them to the rig once a frame. OnDeath switches
 * LateUpdate from following to the timed drift, and nothing here switches it back.
 */
#include "game/player/PlayerCameraFollow.h"

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerCamera.h"
#include "game/util/VoMathFx.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void PlayerCameraFollow::Awake() {
  mTransform = &transform();
  // A scene without water puts no floor under the camera.
  if (GameObject* ocean = GameObject::Find("/Ocean"))
    mFloor = ocean->transform().position().y - kFloorDepth;
  else
    mFloor = -std::numeric_limits<float>::infinity();
  mTargetPos = mLastPos = mTransform->position();
  mTargetRotation = mDeathRotation = mTransform->rotation();
  if (auto* hub = GetComponent<PlayerCamera>()) hub->HandleSetVehicle.Add(this, &PlayerCameraFollow::OnSetVehicle);
}

void PlayerCameraFollow::OnSetVehicle(Vehicle* inVehicle) {
  if (!inVehicle) return;
  inVehicle->HandleTransformUpdated.Add(this, &PlayerCameraFollow::OnTransformUpdated);
  inVehicle->HandleDeath.Add(this, &PlayerCameraFollow::OnDeath);
  const Transform& racer = inVehicle->transform();
  // Starting both positions at the racer, and snapping the rig there, avoids counting the way from
  // the rig's creation point as motion.
  mTargetPos = mLastPos = racer.position();
  mTargetRotation = racer.rotation();
  mTransform->SetPositionAndRotation(mTargetPos, mTargetRotation);
}

void PlayerCameraFollow::OnTransformUpdated(Vector3 inPos, Quaternion inRotation) {
  mTargetPos = inPos;
  mTargetRotation = inRotation;
}

void PlayerCameraFollow::OnDeath(Vector3) {
  mIsDead = true;
  // The turn starts from this fixed rotation, so the eased share s alone decides how far it has
  // come.
  mDeathRotation = mTransform->rotation();
}

void PlayerCameraFollow::LateUpdate() {
  const float dt = Time::deltaTime();
  if (!mIsDead) {
    mTransform->SetPosition(mTargetPos);
    // At 60 frames a second the share is about 0.17, so a sixth of the remaining turn is covered
    // each frame.
    mTransform->SetRotation(Quaternion::Slerp(mTransform->rotation(), mTargetRotation, dt * kRotationRate));
  } else {
    mT += dt;
    const float t = Mathf::Clamp01(mT / kDeathTrackingTime);
    const float s = VoMathFx::Sinerp(0.0f, 1.0f, t);
    const Vector3 pos = mTransform->position();
    // With the rig exactly on the wreck there is no direction to look in, so the rotation is left
    // alone.
    if (mTargetPos != pos) {
      Quaternion look = Quaternion::LookRotation((mTargetPos - pos).normalized(), Vector3::up());
      mTransform->SetRotation(Quaternion::Slerp(mDeathRotation, look, s));
    }
    // Halfway, at 0.75 seconds, the rig takes half of the wreck's step for this frame; from 1.5
    // seconds on it takes none.
    mTransform->SetPosition(pos + (mTargetPos - mLastPos) * (1.0f - t));
    // Lifted straight up: a lift along the rig's own up falls short when it looks down steeply.
    Vector3 lifted = mTransform->position();
    if (lifted.y < mFloor) {
      lifted.y = mFloor;
      mTransform->SetPosition(lifted);
    }
  }
  // Updated while following too, so the first frame after death sees one frame's step and not the
  // whole way since the start.
  mLastPos = mTargetPos;
}

}  // namespace frostwake
