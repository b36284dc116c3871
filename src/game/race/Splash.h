#pragma once
// The first scene: sets the device up for play, waits a second, opens the hub.
#include "engine/scene/Component.h"

namespace frostwake {

class Splash : public fw::Component {
 public:
  static constexpr float kDelay = 1.0f;
  static constexpr int kFrameRate = 30;
  void Start() override;

 private:
  fw::Routine SplashRoutine();
};

}  // namespace frostwake
