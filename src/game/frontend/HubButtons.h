#pragma once
// The hub's Next, Options, Free race and Replays buttons. Return presses Next through the UI's focus, which starts
// there.
#include "engine/scene/Component.h"

namespace frostwake {

class Hub;

class HubButtons : public fw::Component {
 public:
  void Awake() override;

  void OnNextButton();
  void OnOptionsButton();
  void OnFreeRaceButton();
  void OnReplaysButton();

 private:
  Hub* mHub = nullptr;
};

}  // namespace frostwake
