#pragma once
// On Android the back key, pressed, leaves the game.
#include "engine/scene/Component.h"

namespace frostwake {

class VoPlatformExit : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnBack();
};

}  // namespace frostwake
