#pragma once
// Moves and turns the camera rig with the racer. While the racer lives the rig sits on it and eases
// its rotation towards the racer's; after death it drifts on with a fading share of the wreck's
// motion, stops after kDeathTrackingTime and turns to look at the wreck, never far under the water.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class Transform;
}

namespace frostwake {

class Vehicle;

class PlayerCameraFollow : public fw::Component {
 public:
  static constexpr float kDeathTrackingTime = 1.5f;
  // How far below the water surface the rig may sink.
  static constexpr float kFloorDepth = 2.5f;
  // Rotation smoothing while following: the share of the way covered per second of frame time.
  static constexpr float kRotationRate = 10.0f;

  bool mIsDead = false;
  float mT = 0.0f;
  float mFloor = 0.0f;
  fw::Quaternion mDeathRotation;
  fw::Quaternion mTargetRotation;
  fw::Transform* mTransform = nullptr;
  fw::Vector3 mTargetPos;
  fw::Vector3 mLastPos;

  void Awake() override;
  void LateUpdate() override;

  void OnSetVehicle(Vehicle* inVehicle);
  void OnTransformUpdated(fw::Vector3 inPos, fw::Quaternion inRotation);
  void OnDeath(fw::Vector3 inVelocity);
};

}  // namespace frostwake
