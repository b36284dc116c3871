#pragma once
// Adds up how far its racer has come along the circuit, piece by piece, and answers the hub's distance
// request with it. The distance never decreases.
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/vehicle/VehiclePhysics.h"

namespace frostwake {

class Vehicle;

class VehicleDistance : public fw::Component {
 public:
  float mLastV = 0.0f;
  float mTrackDistance = 0.0f;
  float mDistance = 0.0f;
  uint64_t mTrackId = 0;  // 0: no piece yet
  Vehicle* mVehicle = nullptr;
  VehiclePhysics::GroundInfo* mGroundInfo = nullptr;

  void Awake() override;
  void FixedUpdate() override;

 private:
  void OnDistanceRequest(float& inDistance) { inDistance = mDistance; }
};

}  // namespace frostwake
