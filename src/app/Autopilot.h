#pragma once
// Plays the game as a player would: steers the player's racer along the racing line through the
// same "Horizontal" axis a player moves (on phones: the touch slider's value or the tilt), so the
// player's input handling runs unchanged. Adverts are clicked away by the advert clicker.
#include "content/LineFollower.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace frostwake {

class Vehicle;

class Autopilot : public fw::Component {
 public:
  void Update() override;
  void OnDisable() override;

 private:
  LineFollower mFollower;
  fw::WeakRef<Vehicle> mVehicle;
  bool mIsTouching = false;
};

}  // namespace frostwake
