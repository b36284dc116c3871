#pragma once
// The options panel's rows on the desktop: master, music and effects volume with up and down
// buttons and the value shown, fullscreen on or off, the frame rate, the difficulty, analytics and the ghost on or off.
// The chosen button of each choice shows bright, the others dimmed.
#include <string>

#include "engine/scene/Component.h"
#include "game/frontend/DesktopSettings.h"

namespace frostwake {

class HubDesktopOptions : public fw::Component {
 public:
  // The rows below "Options/", each with "UpButton", "DownButton" and "Value".
  static constexpr const char* kVolumeRows[] = {"Master", "Music", "Effects"};

  void Awake() override;

  void OnMasterUp() { Step(DesktopSettings::Volume::kMaster, 1); }
  void OnMasterDown() { Step(DesktopSettings::Volume::kMaster, -1); }
  void OnMusicUp() { Step(DesktopSettings::Volume::kMusic, 1); }
  void OnMusicDown() { Step(DesktopSettings::Volume::kMusic, -1); }
  void OnEffectsUp() { Step(DesktopSettings::Volume::kEffects, 1); }
  void OnEffectsDown() { Step(DesktopSettings::Volume::kEffects, -1); }
  void OnFullscreenOn() { SetFullScreen(true); }
  void OnFullscreenOff() { SetFullScreen(false); }
  void OnDisplayRefresh() { SetFrameRate(DesktopSettings::kDisplayRefresh); }
  void OnBatterySaver() { SetFrameRate(DesktopSettings::kBatterySaverFps); }
  void OnEasy() { SetDifficulty(Difficulty::kEasy); }
  void OnNormal() { SetDifficulty(Difficulty::kNormal); }
  void OnHard() { SetDifficulty(Difficulty::kHard); }
  void OnAnalyticsOn() { SetAnalytics(true); }
  void OnAnalyticsOff() { SetAnalytics(false); }
  void OnGhostOn() { SetGhost(true); }
  void OnGhostOff() { SetGhost(false); }
  void OnDetailHigh() { SetHighDetail(true); }
  void OnDetailLow() { SetHighDetail(false); }

  // The values and the chosen buttons as the settings stand.
  void Refresh();

 private:
  void Step(DesktopSettings::Volume inVolume, int inSteps);
  void SetFullScreen(bool inIsOn);
  void SetFrameRate(int inFps);
  void SetDifficulty(Difficulty inLevel);
  void SetAnalytics(bool inIsOn);
  void SetHighDetail(bool inIsHigh);
  void SetGhost(bool inIsOn);
  void SetText(const std::string& inPath, const std::string& inText);
  void SetChosen(const std::string& inPath, bool inIsChosen);
};

}  // namespace frostwake
