#pragma once
// Return pressed during a race starts the track scene again.
#include "engine/scene/Component.h"

namespace frostwake {

class GameReset : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnReset();
};

}  // namespace frostwake
