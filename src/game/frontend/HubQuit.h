#pragma once
// The desktop hub's way out: the Quit button and Escape ask "Quit Frostwake?" first, so a stray key
// never closes the game. Yes quits; No, or Escape again, goes back to the hub. The phones leave by
// their own back key, so the hub has none of this there.
#include "engine/scene/Component.h"

namespace frostwake {

class HubQuit : public fw::Component {
 public:
  // The question's holder below the hub's root: its own canvas, over the hub's.
  static constexpr const char* kConfirmName = "QuitConfirm";
  static constexpr const char* kYesPath = "QuitConfirm/Canvas/Safe area/Panel/YesButton";
  static constexpr const char* kNoPath = "QuitConfirm/Canvas/Safe area/Panel/NoButton";
  static constexpr int kSortingOrder = 30;

  void Awake() override;

  void Ask();
  void OnYes();
  void OnNo();
  // Escape on the hub: asks, or answers No when the question is up.
  void OnEscape();
  bool isAsking() const;

 private:
  fw::GameObject* Confirm() const;
};

}  // namespace frostwake
