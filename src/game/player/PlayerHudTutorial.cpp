/*
 * Runs the tutorial panels as a chain that ends in StartRace. Awake hides the panels and picks the
 * entry point: controls followed by gate, the race panel alone, or no panel at all. Each panel can
 * be closed by its button or by the escape key, and both routes reach the same close handler. The
 * handler drops the key events before it moves on, so one panel's escape action never stays active
 * under the next. StartRace then hands the chosen control scheme to the HUD and the player and
 * fires the countdown.
 */
#include "game/player/PlayerHudTutorial.h"

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/frontend/VoButtonEvents.h"
#include "game/fx/VoSound.h"
#include "game/persistence/VoStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerHud.h"
#include "game/player/VoInputKey.h"
#include "game/race/Game.h"
#include "game/race/RaceSchedule.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

void PlayerHudTutorial::Awake() {
  VoDebug::Log("PlayderHUD: " + gameObject()->name());
  // Every panel is hidden first, so one left active in the scene does not show in a race where it
  // is not due.
  SetPanel(kControlsPath, false);
  SetPanel(kGatePath, false);
  SetPanel(kRacePath, false);
  if (!RaceSchedule::isTutorialGateShown())
    ShowControls();  // a new game's first race
  else if (RaceSchedule::isTutorialRaceShown())
    StartRace();
  else
    ShowRace();
}

void PlayerHudTutorial::SetPanel(const char* inPath, bool inShow) {
  if (GameObject* panel = PlayerHud::FindWidget(*this, inPath)) panel->SetActive(inShow);
}

void PlayerHudTutorial::PlayClick() {
  if (VoSound::sInstance) VoSound::sInstance->Play("Button");
}

// A missing widget, or one without VoButtonEvents, is skipped silently: that button then does
// nothing, though escape still closes the panel. The action is captured by value, since the
// delayed click comes after this call has returned.
void PlayerHudTutorial::Wire(const char* inPath, void (PlayerHudTutorial::*inAction)()) {
  GameObject* g = PlayerHud::FindWidget(*this, inPath);
  VoButtonEvents* events = g ? g->GetComponent<VoButtonEvents>() : nullptr;
  if (!events) return;
  events->HandlePointerClick.Add(this, [this](const PointerEventData&) { PlayClick(); });
  events->HandlePointerClickDelay.Add(this, [this, inAction](const PointerEventData&) { (this->*inAction)(); });
}

void PlayerHudTutorial::ShowControls() {
  SetPanel(kControlsPath, true);
  // The stat is kept for the two scheme buttons, which write to it, and for UpdateControlButtons,
  // which reads it back; each of them copes with null.
  mIsTouchStat = VoStats::Instance()->GetBoolStat("IsTouch");
  std::string panel = kControlsPath;
  if (GameObject* g = PlayerHud::FindWidget(*this, (panel + "/TouchButton").c_str()))
    mTouchButton = g->GetComponent<Button>();
  if (GameObject* g = PlayerHud::FindWidget(*this, (panel + "/TiltButton").c_str()))
    mTiltButton = g->GetComponent<Button>();
  Wire((panel + "/TouchButton").c_str(), &PlayerHudTutorial::OnTouchButton);
  Wire((panel + "/TiltButton").c_str(), &PlayerHudTutorial::OnTiltButton);
  Wire((panel + "/CloseButton").c_str(), &PlayerHudTutorial::OnCloseButtonControls);
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp,
                                   VoInputKey::OnKey(this, &PlayerHudTutorial::OnEscapeKeyControls));
  // The buttons must match the stored choice before the player has touched either of them.
  UpdateControlButtons();
}

void PlayerHudTutorial::OnTouchButton() {
  if (mIsTouchStat) mIsTouchStat->SetStat(true, true);
  UpdateControlButtons();
}

void PlayerHudTutorial::OnTiltButton() {
  if (mIsTouchStat) mIsTouchStat->SetStat(false, true);
  UpdateControlButtons();
}

void PlayerHudTutorial::UpdateControlButtons() {
  // The chosen scheme's button is the interactable one.
  bool isTouch = mIsTouchStat && mIsTouchStat->value();
  if (mTouchButton) mTouchButton->SetInteractable(isTouch);
  if (mTiltButton) mTiltButton->SetInteractable(!isTouch);
}

void PlayerHudTutorial::OnCloseButtonControls() {
  // This clears all key events, not just this panel's, and has to come before ShowGate, which adds
  // its own escape handler; the other way round the gate panel would lose it.
  VoInputKey::Instance()->RemoveAllEvents();
  ShowGate();
}

void PlayerHudTutorial::ShowGate() {
  SetPanel(kControlsPath, false);
  SetPanel(kGatePath, true);
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp,
                                   VoInputKey::OnKey(this, &PlayerHudTutorial::OnEscapeKeyGate));
  Wire((std::string(kGatePath) + "/CloseButton").c_str(), &PlayerHudTutorial::OnCloseButtonGate);
}

void PlayerHudTutorial::OnCloseButtonGate() {
  VoInputKey::Instance()->RemoveAllEvents();
  SetPanel(kGatePath, false);
  StartRace();
}

void PlayerHudTutorial::ShowRace() {
  SetPanel(kRacePath, true);
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp,
                                   VoInputKey::OnKey(this, &PlayerHudTutorial::OnEscapeKeyRace));
  Wire((std::string(kRacePath) + "/CloseButton").c_str(), &PlayerHudTutorial::OnCloseButtonRace);
}

void PlayerHudTutorial::OnCloseButtonRace() {
  VoInputKey::Instance()->RemoveAllEvents();
  SetPanel(kRacePath, false);
  StartRace();
}

void PlayerHudTutorial::OnEscapeKeyControls() {
  // The key does not pass through the button's click event, so the sound is played here.
  PlayClick();
  OnCloseButtonControls();
}

void PlayerHudTutorial::OnEscapeKeyGate() {
  PlayClick();
  OnCloseButtonGate();
}

void PlayerHudTutorial::OnEscapeKeyRace() {
  PlayClick();
  OnCloseButtonRace();
}

void PlayerHudTutorial::StartRace() {
  // Once per race, however the panels were closed (a click and the back key together).
  if (mIsRaceStarted) return;
  mIsRaceStarted = true;
  // Touch is the scheme when the stat is missing, the same default PlayerInput uses.
  bool isTouch = true;
  if (VoStatBool* stat = VoStats::Instance()->GetBoolStat("IsTouch")) isTouch = stat->value();
  if (PlayerHud* hud = GetComponent<PlayerHud>()) hud->FireSetInput(isTouch);
  World* world = gameObject()->world();
  if (Player* player = world ? world->FindObjectOfType<Player>() : nullptr) player->FireSetInput(isTouch);
  // The countdown comes after both SetInput events, so the scheme is in place before the race can
  // begin.
  if (Game* game = Game::Instance()) game->FireStartCountdown();
  VoInputKey::Instance()->RemoveAllEvents();
}

}  // namespace frostwake
