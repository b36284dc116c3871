#pragma once
// On Android the back key, pressed, leaves the game from the hub. A panel in front (the options) takes
// the key first: it closes on the key's release, and only the next press leaves.
#include "engine/scene/Component.h"

namespace frostwake {

class VoPlatformExit : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnBack();
};

}  // namespace frostwake
