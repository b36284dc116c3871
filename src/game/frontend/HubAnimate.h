#pragma once
// The hub's motion: the side buttons glide in from the left and Next from the right as the hub
// opens, and the options panel grows in when it opens.
#include "engine/scene/Component.h"

namespace fw {
class RectTransform;
}

namespace frostwake {

class HubAnimate : public fw::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideOffset = 130.0f;
  static constexpr float kScaleSeconds = 0.1f;

  void Awake() override;

 private:
  void OnOptions(bool inIsOn);
  fw::Routine Slide(fw::RectTransform* inRect, float inOffset);
  fw::Routine ScaleOptions();
};

}  // namespace frostwake
