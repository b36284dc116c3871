#pragma once
// The hub's Next and Options buttons. On the desktop Return also moves on to the start line, as
// the Next button does.
#include "engine/scene/Component.h"

namespace frostwake {

class Hub;

class HubButtons : public fw::Component {
 public:
  void Awake() override;

  void OnNextButton();
  void OnOptionsButton();

 private:
  void OnReturn();
  Hub* mHub = nullptr;
};

}  // namespace frostwake
