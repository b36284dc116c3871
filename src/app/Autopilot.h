#pragma once
// Plays the game as a player would: steers the player's racer along the racing line through the
// same "Horizontal" axis a player moves. (Adverts are clicked away by the advert clicker.)
#include "content/LineFollower.h"
#include "engine/scene/Component.h"

namespace frostwake {

class Autopilot : public fw::Component {
 public:
  void Update() override;
  void OnDisable() override;

 private:
  LineFollower mFollower;
  const void* mRacer = nullptr;
};

}  // namespace frostwake
