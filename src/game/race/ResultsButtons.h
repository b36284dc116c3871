#pragma once
// The results scene's More Games button, switched off and on through the results hub.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class Button;
}

namespace frostwake {

class ResultsButtons : public fw::Component {
 public:
  static constexpr const char* kMoreGamesPath = "Canvas/Safe area/MoreGamesButton";

  fw::WeakRef<fw::Button> mMoreGamesButton;

  void Awake() override;

 private:
  void SetInteractable(bool inIsOn);
};

}  // namespace frostwake
