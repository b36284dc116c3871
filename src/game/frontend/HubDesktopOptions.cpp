/*
 * Connects the desktop options rows to DesktopSettings; on a phone Awake returns without wiring
 * them. Each click goes through a small handler to one of the private setters, which writes the
 * setting and then calls Refresh. Refresh reads everything back from DesktopSettings, so this
 * component keeps no copy of the values that could drift from them. Awake calls it once as well,
 * to make the rows match the stored settings before the first click.
 */
#include "game/frontend/HubDesktopOptions.h"

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/Hub.h"

namespace frostwake {
using namespace fw;

void HubDesktopOptions::Awake() {
  if (Application::isMobilePlatform()) return;
  using Self = HubDesktopOptions;
  // Ties each button's path to the method its click runs. A new choice needs its buttons here and
  // a matching SetChosen in Refresh, or it would work without showing which one is chosen.
  const struct {
    const char* path;
    void (Self::*action)();
  } buttons[] = {{"Options/Master/UpButton", &Self::OnMasterUp},
                 {"Options/Master/DownButton", &Self::OnMasterDown},
                 {"Options/Music/UpButton", &Self::OnMusicUp},
                 {"Options/Music/DownButton", &Self::OnMusicDown},
                 {"Options/Effects/UpButton", &Self::OnEffectsUp},
                 {"Options/Effects/DownButton", &Self::OnEffectsDown},
                 {"Options/Fullscreen/OnButton", &Self::OnFullscreenOn},
                 {"Options/Fullscreen/OffButton", &Self::OnFullscreenOff},
                 {"Options/FrameRate/RefreshButton", &Self::OnDisplayRefresh},
                 {"Options/FrameRate/SaverButton", &Self::OnBatterySaver},
                 {"Options/Difficulty/EasyButton", &Self::OnEasy},
                 {"Options/Difficulty/NormalButton", &Self::OnNormal},
                 {"Options/Difficulty/HardButton", &Self::OnHard},
                 {"Options/Analytics/OnButton", &Self::OnAnalyticsOn},
                 {"Options/Analytics/OffButton", &Self::OnAnalyticsOff},
                 {"Options/Ghost/OnButton", &Self::OnGhostOn},
                 {"Options/Ghost/OffButton", &Self::OnGhostOff},
                 {"Options/Detail/HighButton", &Self::OnDetailHigh},
                 {"Options/Detail/LowButton", &Self::OnDetailLow}};
  for (const auto& b : buttons) Hub::Wire(Hub::FindWidget(*this, b.path), this, b.action);
  Refresh();
}

// The step count is signed: the up buttons pass 1 and the down buttons -1. The shown value is read
// back afterwards, so it is what DesktopSettings holds and not a sum made here.
void HubDesktopOptions::Step(DesktopSettings::Volume inVolume, int inSteps) {
  DesktopSettings::StepVolume(inVolume, inSteps);
  Refresh();
}

void HubDesktopOptions::SetFullScreen(bool inIsOn) {
  DesktopSettings::SetFullScreen(inIsOn);
  Refresh();
}

// Takes one of two DesktopSettings constants, kDisplayRefresh or kBatterySaverFps, from the two
// frame rate buttons.
void HubDesktopOptions::SetFrameRate(int inFps) {
  DesktopSettings::SetFrameRateCap(inFps);
  Refresh();
}

void HubDesktopOptions::SetDifficulty(Difficulty inLevel) {
  DesktopSettings::SetDifficulty(inLevel);
  Refresh();
}

void HubDesktopOptions::SetAnalytics(bool inIsOn) {
  DesktopSettings::SetAnalytics(inIsOn);
  Refresh();
}

void HubDesktopOptions::SetHighDetail(bool inIsHigh) {
  DesktopSettings::SetHighDetail(inIsHigh);
  Refresh();
}

void HubDesktopOptions::SetGhost(bool inIsOn) {
  DesktopSettings::SetGhost(inIsOn);
  Refresh();
}

// Redraws all the rows whichever setting changed. It only reads settings and writes widgets, so it
// can be called at any time without changing a choice.
void HubDesktopOptions::Refresh() {
  // The order must match kVolumeRows, since one index picks both the volume and its row: index 1
  // reads kMusic and writes "Options/Music/Value". A fourth volume needs an entry in both arrays
  // and a higher loop bound.
  const DesktopSettings::Volume volumes[] = {DesktopSettings::Volume::kMaster, DesktopSettings::Volume::kMusic,
                                             DesktopSettings::Volume::kEffects};
  for (int i = 0; i < 3; ++i)
    SetText(std::string("Options/") + kVolumeRows[i] + "/Value",
            DesktopSettings::VolumeText(DesktopSettings::GetVolume(volumes[i])));
  const bool full = DesktopSettings::fullScreen();
  SetChosen("Options/Fullscreen/OnButton", full);
  SetChosen("Options/Fullscreen/OffButton", !full);
  // Only the exact saver value counts as the saver; any other cap lights the refresh button, so
  // one of the two is always the chosen one.
  const bool saver = DesktopSettings::frameRateCap() == DesktopSettings::kBatterySaverFps;
  SetChosen("Options/FrameRate/RefreshButton", !saver);
  SetChosen("Options/FrameRate/SaverButton", saver);
  // The three comparisons exclude one another, so at most one difficulty button is bright.
  const Difficulty level = DesktopSettings::difficulty();
  SetChosen("Options/Difficulty/EasyButton", level == Difficulty::kEasy);
  SetChosen("Options/Difficulty/NormalButton", level == Difficulty::kNormal);
  SetChosen("Options/Difficulty/HardButton", level == Difficulty::kHard);
  const bool analytics = DesktopSettings::analytics();
  SetChosen("Options/Analytics/OnButton", analytics);
  SetChosen("Options/Analytics/OffButton", !analytics);
  const bool ghost = DesktopSettings::ghost();
  SetChosen("Options/Ghost/OnButton", ghost);
  SetChosen("Options/Ghost/OffButton", !ghost);
  const bool high = DesktopSettings::highDetail();
  SetChosen("Options/Detail/HighButton", high);
  SetChosen("Options/Detail/LowButton", !high);
}

// A missing widget is logged by the lookup and skipped, and one without a Text component is
// skipped silently, so one gap in the layout doesn't stop the rest of Refresh.
void HubDesktopOptions::SetText(const std::string& inPath, const std::string& inText) {
  if (GameObject* g = Hub::FindWidget(*this, inPath))
    if (auto* text = g->GetComponent<Text>()) text->text = inText;
}

// As the steering choice on the phones: the chosen button is the bright one; both take the click.
void HubDesktopOptions::SetChosen(const std::string& inPath, bool inIsChosen) {
  // Interactable serves here as the bright look, so the chosen button gets true and its
  // alternatives false.
  if (GameObject* g = Hub::FindWidget(*this, inPath))
    if (auto* button = g->GetComponent<Button>()) button->SetInteractable(inIsChosen);
}

}  // namespace frostwake
