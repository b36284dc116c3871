#pragma once
// Tells the race hub that the player's racer has crashed, and where.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class PlayerDeath : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnDeath(fw::Vector3 inVelocity);
};

}  // namespace frostwake
