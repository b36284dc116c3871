#pragma once
// The phones' advert as a person sees it (the desktop shows none): a panel over everything with the
// advert's tag line and a Close button, pressed with a touch, the mouse or Return (the UI's focus
// starts on it). Closing goes through LoomDeck::DismissAd, the one way an advert ends, so its
// completion runs once however it was closed.
#include "engine/scene/Component.h"

namespace frostwake {

class LoomDeckAdPanel : public fw::Component {
 public:
  static constexpr const char* kTemplate = "LoomDeck/AdPanel";
  static constexpr const char* kTextPath = "Canvas/Safe area/Advert/Text";
  static constexpr const char* kCloseButtonPath = "Canvas/Safe area/Advert/CloseButton";

  void Start() override;
};

}  // namespace frostwake
