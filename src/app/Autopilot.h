#pragma once
// Plays the game as a player would: steers the player's racer along the racing line through the
// same "Horizontal" axis a player moves, and dismisses adverts after a short look.
#include "content/LineFollower.h"
#include "engine/scene/Component.h"

namespace frostwake {

class Autopilot : public fw::Component {
 public:
  // Seconds an advert stays up before the autopilot closes it.
  static constexpr float kAdvertSeconds = 1.0f;

  void Update() override;
  void OnDisable() override;

 private:
  LineFollower mFollower;
  float mAdvertShownFor = 0.0f;
  const void* mRacer = nullptr;
};

}  // namespace frostwake
