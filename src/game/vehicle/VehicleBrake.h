#pragma once
// Holds its racer in place from its first active frame until the race starts.
#include "engine/scene/Component.h"

namespace frostwake {

class Game;
class Vehicle;

class VehicleBrake : public fw::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  void OnRaceStart();
  Vehicle* mVehicle = nullptr;
};

}  // namespace frostwake
