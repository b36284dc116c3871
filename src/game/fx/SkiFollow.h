#pragma once
// Moves the visual object with its racer: the position exactly, the orientation smoothed, leaning
// into turns by up to 35 degrees. Stops at the racer's death, where the wreck takes over.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class Vehicle;

class SkiFollow : public fw::Component {
 public:
  static constexpr float kMaxTurnAngle = 35.0f;
  static constexpr float kRotationSpeed = 20.0f;

  bool mIsDead = false;
  float mTurn = 0.0f;
  fw::Transform* mTransform = nullptr;

  void Awake() override;
  void Start() override;

  void OnTurn(float inTurn);
  void OnTransformUpdated(fw::Vector3 inPos, fw::Quaternion inRotation);
  void OnDeath(fw::Vector3 inVelocity);

 private:
  void OnSetVehicle(Vehicle* inVehicle);
};

}  // namespace frostwake
