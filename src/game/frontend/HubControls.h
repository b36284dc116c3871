#pragma once
// The desktop options' "Controls" page: the keys for steering left and right and for pausing, each
// changed by clicking it and pressing the new key (a key another action has is refused, saying why),
// and the text size of the menus and the HUD. The page opens over the options' rows and closes with
// them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/KeyBindings.h"
#include "game/frontend/DesktopSettings.h"

namespace frostwake {

class HubControls : public fw::Component {
 public:
  static constexpr const char* kPage = "Options/Controls";
  // The rows below the page, each with a "KeyButton".
  struct Row {
    const char* name;
    KeyBindings::Action action;
    const char* label;
  };
  static constexpr Row kRows[] = {{"SteerLeft", KeyBindings::Action::kSteerLeft, "Steer left"},
                                  {"SteerRight", KeyBindings::Action::kSteerRight, "Steer right"},
                                  {"Pause", KeyBindings::Action::kPause, "Pause"}};

  void Awake() override;
  void Update() override;

  void OnOpenPage();
  void OnBack();
  void OnSteerLeft() { Listen(KeyBindings::Action::kSteerLeft); }
  void OnSteerRight() { Listen(KeyBindings::Action::kSteerRight); }
  void OnPause() { Listen(KeyBindings::Action::kPause); }
  void OnSmall() { SetTextSize(DesktopSettings::TextSize::kSmall); }
  void OnNormal() { SetTextSize(DesktopSettings::TextSize::kNormal); }
  void OnLarge() { SetTextSize(DesktopSettings::TextSize::kLarge); }

  bool isListening() const { return mIsListening; }
  // The page's message line.
  std::string message() const;
  // The key names and the chosen text size as they stand.
  void Refresh();

 private:
  void OnOptions(bool inIsOpen);
  void Listen(KeyBindings::Action inAction);
  void SetTextSize(DesktopSettings::TextSize inSize);
  void ClosePage();
  void SetMessage(const std::string& inText);
  fw::GameObject* Widget(const std::string& inPath) const;

  bool mIsListening = false;
  KeyBindings::Action mListeningFor = KeyBindings::Action::kSteerLeft;
  // The click that starts listening may come from a key itself: listening begins the frame after.
  int64_t mListenFrom = 0;
  // The options' rows hidden under the page, to show again when it closes.
  std::vector<fw::WeakRef<fw::GameObject>> mHidden;
};

}  // namespace frostwake
