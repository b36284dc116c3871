#pragma once
// Placed in the track scenes: the first races (until both tutorials have been shown) are played with
// the touch control, whatever the options say.
#include "engine/scene/Component.h"

namespace frostwake {

class ForceJoystick : public fw::Component {
 public:
  void Start() override;
};

}  // namespace frostwake
