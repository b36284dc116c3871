#pragma once
// Turns the hub's displayed ski slowly about its upright axis, so every side of the paint shows.
#include "engine/scene/Component.h"

namespace frostwake {

class HubTurntable : public fw::Component {
 public:
  float mDegreesPerSecond = 24.0f;
  void Update() override;
};

}  // namespace frostwake
