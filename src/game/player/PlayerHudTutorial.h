#pragma once
// Decides when the race may start: shows the tutorial panels that are due (controls, then gate on
// a new game's first race; the race panel on the second), and once the last is closed, or at once
// when none is due, sets the control scheme and starts the countdown.
#include "engine/scene/Component.h"

namespace fw {
class Button;
class GameObject;
}  // namespace fw

namespace frostwake {

class VoStatBool;

class PlayerHudTutorial : public fw::Component {
 public:
  static constexpr const char* kControlsPath = "Canvas/Safe area/TutorialControls";
  static constexpr const char* kGatePath = "Canvas/Safe area/TutorialGate";
  static constexpr const char* kRacePath = "Canvas/Safe area/TutorialRace";

  fw::Button* mTouchButton = nullptr;
  fw::Button* mTiltButton = nullptr;
  VoStatBool* mIsTouchStat = nullptr;

  void Awake() override;

  void ShowControls();
  void ShowGate();
  void ShowRace();
  void OnTouchButton();
  void OnTiltButton();
  void UpdateControlButtons();
  void OnCloseButtonControls();
  void OnCloseButtonGate();
  void OnCloseButtonRace();
  void OnEscapeKeyControls();
  void OnEscapeKeyGate();
  void OnEscapeKeyRace();
  void StartRace();

  bool isRaceStarted() const { return mIsRaceStarted; }

 private:
  // Click sound on the click, the action on the delayed click.
  void Wire(const char* inPath, void (PlayerHudTutorial::*inAction)());
  void SetPanel(const char* inPath, bool inShow);
  void PlayClick();
  bool mIsRaceStarted = false;
};

}  // namespace frostwake
