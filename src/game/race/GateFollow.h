#pragma once
// Keeps a chase gate on its carrier: the gate sits exactly where the carrier is and turns after it
// smoothly, as an object of its own.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class Vehicle;

class GateFollow : public fw::Component {
 public:
  // Share of the way to the carrier's rotation turned per second.
  static constexpr float kRotationSpeed = 10.0f;

  void Awake() override;
  void Start() override;

 private:
  void OnSetVehicle(Vehicle* inVehicle);
  void OnTransformUpdated(fw::Vector3 inPosition, fw::Quaternion inRotation);
};

}  // namespace frostwake
