#pragma once
// Decides when the race may start: shows the tutorial panels that are due (the controls on a new
// game's first race, then the rules of this kind of race, gate or lap, until they have been read),
// and once the last is closed, or at once when none is due, sets the control scheme and starts the
// countdown.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/VoInputKey.h"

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

  // Which panels a race shows before it starts.
  enum class Panels { kNone, kControlsThenGate, kControlsThenRace, kGate, kRace };
  static Panels PanelsDue(bool inIsGate, bool inIsGateShown, bool inIsRaceShown);
  // False where nobody can close a panel (a headless run with no autopilot): the race starts at once.
  static bool sIsShowingPanels;
  // With no panels, the race waits for StartRace from outside rather than starting at once: a replay
  // starts it at the frame where its recorded player closed the panels.
  static bool sIsStartHeld;

  fw::Button* mTouchButton = nullptr;
  fw::Button* mTiltButton = nullptr;
  VoStatBool* mIsTouchStat = nullptr;

  void Awake() override;
  void Start() override;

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
  // Whether a tutorial panel is up.
  bool isPanelShown() const;

 private:
  // Click sound on the click, the action on the delayed click.
  void Wire(const char* inPath, void (PlayerHudTutorial::*inAction)());
  void SetPanel(const char* inPath, bool inShow);
  bool IsPanelShown(const char* inPath) const;
  void AddEscape(void (PlayerHudTutorial::*inHandler)());
  void RemoveOwnKeys();
  bool TakeEscape();
  bool mIsRaceStarted = false;
  bool mIsRaceAfterControls = false;
  int64_t mEscapeFrame = -1;
  std::vector<VoInputKey::OnKey> mEscapeKeys;
};

}  // namespace frostwake
