#pragma once
// The desktop advert as a person sees it: a panel over everything with the advert's tag line and a
// Close button, pressed with the mouse, a touch or Return. Closing goes through LoomDeck::DismissAd,
// the one way an advert ends, so its completion runs once however it was closed.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/player/VoInputKey.h"

namespace frostwake {

class LoomDeckAdPanel : public fw::Component {
 public:
  static constexpr const char* kTemplate = "LoomDeck/AdPanel";
  static constexpr const char* kTextPath = "Canvas/Safe area/Advert/Text";
  static constexpr const char* kCloseButtonPath = "Canvas/Safe area/Advert/CloseButton";

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnClose();
  void OnReturnKey();
  // The key registry belongs to the scene; the panel outlives scene loads, so it registers Return
  // again with each new scene's registry.
  void RegisterReturn();

  fw::WeakRef<VoInputKey> mKeys;
};

}  // namespace frostwake
