/*
 * Closes the options panel, handles Escape for the whole hub and, on the phones, runs the choice
 * between touch and tilt steering with their sensitivities. The steering values live in VoStats
 * entries fetched in Awake; the button handlers change those and then redraw the texts and the two
 * choice buttons. Closing raises the hub event, saves the stats, hides the panel and brings the
 * covered buttons back. Escape works from the front backwards: the quit question, the leaderboard,
 * the options, and only then leaving the game.
 */
#include "game/frontend/HubOptions.h"

#include <cmath>

#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/VoInputKey.h"
#include "game/frontend/Hub.h"
#include "game/frontend/HubQuit.h"
#include "game/frontend/LeaderboardPanel.h"
#include "game/persistence/VoStats.h"
#include "game/util/NumberText.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

namespace {
// The phones bring Share and Leaderboard back only when the hub is entered again; the desktop keeps
// every button the panel covered.
constexpr const char* kShownAfterClose[] = {"NextButton",          "OptionsButton",  "BodyButton",
                                            Hub::kMoreGamesButton, "FreeRaceButton", "ReplaysButton"};
// Has to keep up with the buttons HubButtons hides on opening: one that is hidden there and
// missing here stays off after the panel closes.
constexpr const char* kShownAfterCloseOnDesktop[] = {"NextButton",        "OptionsButton", "BodyButton",
                                                     "LeaderboardButton", "ShareButton",   "FreeRaceButton",
                                                     "ReplaysButton",     Hub::kQuitButton};
}  // namespace

// Keeps the value within 0 to 1 and on whole tenths, so repeated steps don't gather float error.
// 0.7 with a delta of 0.1 gives 0.8, and 0.95 with 0.1 is clamped to 1. A delta under 0.05 is lost
// from a whole tenth: 0.5 plus 0.04 rounds back to 0.5.
float HubOptions::Step(float inValue, float inDelta) {
  return std::round(Mathf::Clamp(inValue + inDelta, 0.0f, 1.0f) * 10.0f) / 10.0f;
}

// Brings the number to one decimal by cutting, not rounding: "0.75" becomes "0.7", and a bare "1"
// becomes "1.0". This suits the values Step makes, which are already whole tenths.
std::string HubOptions::ValueText(float inValue) {
  std::string text = FloatText(inValue);
  if (text.size() > 3) text.resize(3);
  if (text.size() == 1) text += ".0";
  return text;
}

void HubOptions::Awake() {
  mHub = GetComponent<Hub>();
  // Escape acts on release, and this is registered on both platforms, ahead of the phone-only part
  // below.
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp, {this, &HubOptions::OnEscape});
  // The back key closes what is in front before it leaves the game (VoPlatformExit asks).
  if (mHub)
    mHub->HandleBackPanelRequest.Add(this, [this](bool& ioIsUp) {
      HubQuit* quit = GetComponent<HubQuit>();
      // Combined with what is already there, so a yes from another listener is never turned back
      // into a no.
      ioIsUp = ioIsUp || isOpen() || LeaderboardPanel::IsOpen() || (quit && quit->isAsking());
    });
  Hub::Wire(Hub::FindWidget(*this, "Options/CloseButton"), this, &HubOptions::OnCloseButton);

  // The desktop panel has no steering choice: keys and gamepads steer there.
  if (!Application::isMobilePlatform()) return;
  Hub::Wire(Hub::FindWidget(*this, "Options/Tilt/OnButton"), this, &HubOptions::OnTiltOnButton);
  Hub::Wire(Hub::FindWidget(*this, "Options/Tilt/UpButton"), this, &HubOptions::OnTiltUpButton);
  Hub::Wire(Hub::FindWidget(*this, "Options/Tilt/DownButton"), this, &HubOptions::OnTiltDownButton);
  Hub::Wire(Hub::FindWidget(*this, "Options/Touch/OnButton"), this, &HubOptions::OnTouchOnButton);
  Hub::Wire(Hub::FindWidget(*this, "Options/Touch/UpButton"), this, &HubOptions::OnTouchUpButton);
  Hub::Wire(Hub::FindWidget(*this, "Options/Touch/DownButton"), this, &HubOptions::OnTouchDownButton);

  VoStats* stats = VoStats::Instance();
  // Fetched on the phones only, as the desktop has returned by now. The methods below check each
  // one for null before using it.
  mIsTouchStat = stats->GetBoolStat("IsTouch");
  mTouchStat = stats->GetFloatStat("Touch");
  mTiltStat = stats->GetFloatStat("Tilt");
  SetTouchTiltText();
  UpdateTouchTiltInteractable();
}

void HubOptions::StepTouch(float inDelta) {
  if (mTouchStat) mTouchStat->SetStat(Step(mTouchStat->value(), inDelta));
  // Runs even when the stat is missing, so the press still selects touch steering.
  SelectTouch(true);
  SetTouchTiltText();
}

void HubOptions::StepTilt(float inDelta) {
  if (mTiltStat) mTiltStat->SetStat(Step(mTiltStat->value(), inDelta));
  SelectTouch(false);
  SetTouchTiltText();
}

// Stepping a sensitivity also chooses that steering, and that choice is stored at once.
void HubOptions::SelectTouch(bool inIsTouch) {
  if (mIsTouchStat) mIsTouchStat->SetStat(inIsTouch, true);
  UpdateTouchTiltInteractable();
}

void HubOptions::OnTouchUpButton() { StepTouch(kStep); }
void HubOptions::OnTouchDownButton() { StepTouch(-kStep); }
void HubOptions::OnTiltUpButton() { StepTilt(kStep); }
void HubOptions::OnTiltDownButton() { StepTilt(-kStep); }

// Chooses touch without changing its sensitivity, and doesn't pass the store-at-once flag that
// SelectTouch does.
void HubOptions::OnTouchOnButton() {
  if (mIsTouchStat) mIsTouchStat->SetStat(true);
  UpdateTouchTiltInteractable();
}

void HubOptions::OnTiltOnButton() {
  if (mIsTouchStat) mIsTouchStat->SetStat(false);
  UpdateTouchTiltInteractable();
}

void HubOptions::OnCloseButton() {
  // Raised while the panel is still on: HubControls uses it to close its page and restore the rows
  // underneath.
  if (mHub) mHub->FireOptions(false);
  // The sensitivities chosen are kept the moment the panel closes.
  VoStats::SaveAll();
  if (GameObject* options = Hub::FindWidget(*this, "Options")) options->SetActive(false);
  auto show = [this](const char* inName) {
    if (GameObject* button = Hub::FindWidget(*this, inName)) button->SetActive(true);
  };
  if (Application::isMobilePlatform())
    for (const char* name : kShownAfterClose) show(name);
  else
    for (const char* name : kShownAfterCloseOnDesktop) show(name);
}

// Searches directly and not through Hub::FindWidget, so a layout without the panel counts as
// closed and logs nothing. It looks at the panel's own switch, not at whether its parents are on.
bool HubOptions::isOpen() const {
  const Transform* options = transform().Find(std::string(Hub::kSafeArea) + "Options");
  return options && options->gameObject()->activeSelf();
}

void HubOptions::OnEscape() {
  HubQuit* quit = GetComponent<HubQuit>();
  // While the quit question is up it gets the key first, so the panels behind it stay as they are.
  if (quit && quit->isAsking()) {
    quit->OnEscape();
    return;
  }
  // CloseOpen reports whether it closed a leaderboard; if so the key is used up and the options
  // stay untouched.
  if (LeaderboardPanel::CloseOpen()) return;
  if (isOpen()) {
    VoDebug::Log("Close Options");
    // The click sound is played by hand because the close method is called directly and not
    // through the wired button.
    Hub::PlayClick();
    OnCloseButton();
    return;
  }
  // The desktop asks first; the phone's back key leaves at once, as the phones' games do.
  if (quit) {
    quit->OnEscape();
    return;
  }
  VoDebug::Log("Quit");
  Application::Quit();
}

// A missing stat is shown as zero.
void HubOptions::SetTouchTiltText() {
  if (GameObject* g = Hub::FindWidget(*this, "Options/Tilt/Value"))
    if (auto* text = g->GetComponent<Text>()) text->text = ValueText(mTiltStat ? mTiltStat->value() : 0.0f);
  if (GameObject* g = Hub::FindWidget(*this, "Options/Touch/Value"))
    if (auto* text = g->GetComponent<Text>()) text->text = ValueText(mTouchStat ? mTouchStat->value() : 0.0f);
}

void HubOptions::UpdateTouchTiltInteractable() {
  // Without the stat this is false, so tilt shows as the chosen steering.
  const bool isTouch = mIsTouchStat && mIsTouchStat->value();
  if (GameObject* g = Hub::FindWidget(*this, "Options/Touch/OnButton"))
    if (auto* button = g->GetComponent<Button>()) button->SetInteractable(isTouch);
  if (GameObject* g = Hub::FindWidget(*this, "Options/Tilt/OnButton"))
    if (auto* button = g->GetComponent<Button>()) button->SetInteractable(!isTouch);
}

}  // namespace frostwake
