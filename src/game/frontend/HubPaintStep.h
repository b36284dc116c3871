#pragma once
// The desktop's way through the paints, since a mouse player won't think of swiping: the left and
// right arrow keys and the arrow buttons beside the row step one swatch. Idle while the options
// panel is open, whose arrows it hides with the row.
#include "engine/scene/Component.h"

namespace frostwake {

class HubSkiVis;

class HubPaintStep : public fw::Component {
 public:
  void Awake() override;

  void OnLeft();
  void OnRight();

 private:
  void OnOptions(bool inIsOn);

  HubSkiVis* mSkiVis = nullptr;
  bool mIsOptionsOpen = false;
};

}  // namespace frostwake
