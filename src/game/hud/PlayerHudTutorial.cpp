#include "game/hud/PlayerHudTutorial.h"

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/core/ScreenButton.h"
#include "game/core/VoInputKey.h"
#include "game/hud/PlayerHud.h"
#include "game/persistence/VoStats.h"
#include "game/player/Player.h"
#include "game/race/GamePause.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

bool PlayerHudTutorial::sIsShowingPanels = true;
bool PlayerHudTutorial::sIsStartHeld = false;

void PlayerHudTutorial::Awake() {
  VoDebug::Log("PlayderHUD: " + gameObject()->name());
  SetPanel(kControlsPath, false);
  SetPanel(kGatePath, false);
  SetPanel(kRacePath, false);
  Panels due = PanelsDue(GameRace::sIsGate, RaceSchedule::isTutorialGateShown(), RaceSchedule::isTutorialRaceShown());
  if (!sIsShowingPanels) due = Panels::kNone;
  switch (due) {
    case Panels::kControlsThenGate:
      ShowControls();  // a new game's first race
      break;
    case Panels::kControlsThenRace:
      mIsRaceAfterControls = true;
      ShowControls();  // a first race that is a lap race (a race started on its own)
      break;
    case Panels::kGate:
      ShowGate();
      break;
    case Panels::kRace:
      ShowRace();
      break;
    case Panels::kNone:
      if (!sIsStartHeld) StartRace();
      break;
  }
}

PlayerHudTutorial::Panels PlayerHudTutorial::PanelsDue(bool inIsGate, bool inIsGateShown, bool inIsRaceShown) {
  // Each kind of race explains only its own rules; the controls come first on a new game.
  bool isNewGame = !inIsGateShown && !inIsRaceShown;
  if (inIsGate) {
    if (inIsGateShown) return Panels::kNone;
    return isNewGame ? Panels::kControlsThenGate : Panels::kGate;
  }
  if (inIsRaceShown) return Panels::kNone;
  return isNewGame ? Panels::kControlsThenRace : Panels::kRace;
}

void PlayerHudTutorial::Start() {
  // A panel up takes Escape from the desktop's pause: Escape closes what is in front.
  if (Game* game = Game::Instance())
    game->HandleEscapePanelRequest.Add(this, [this](bool& ioIsUp) { ioIsUp = ioIsUp || isPanelShown(); });
}

void PlayerHudTutorial::AddEscape(void (PlayerHudTutorial::*inHandler)()) {
  VoInputKey::OnKey key(this, inHandler);
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp, key);
  mEscapeKeys.push_back(key);
}

bool PlayerHudTutorial::TakeEscape() {
  // One release closes one panel: the next panel's key, registered during this dispatch, is
  // visited in the same pass and would close that one too.
  if (Time::frameCount() == mEscapeFrame) return false;
  // The pause panel over the panel is in front: its Escape resumes, and leaves the panel up.
  if (GamePause::IsPaused() || GamePause::TookEscapeThisFrame()) return false;
  mEscapeFrame = Time::frameCount();
  return true;
}

void PlayerHudTutorial::RemoveOwnKeys() {
  // Only this panel's own keys: the race's quit and restart keys stay registered.
  for (const VoInputKey::OnKey& key : mEscapeKeys)
    VoInputKey::Instance()->RemoveEvent(kKeyEscape, VoInputKey::kUp, key);
  mEscapeKeys.clear();
}

bool PlayerHudTutorial::IsPanelShown(const char* inPath) const {
  GameObject* panel = gameObject()->FindChild(inPath);
  return panel && panel->activeSelf();
}

bool PlayerHudTutorial::isPanelShown() const {
  return IsPanelShown(kControlsPath) || IsPanelShown(kGatePath) || IsPanelShown(kRacePath);
}

void PlayerHudTutorial::SetPanel(const char* inPath, bool inShow) {
  if (GameObject* panel = PlayerHud::FindWidget(*this, inPath)) panel->SetActive(inShow);
}

void PlayerHudTutorial::Wire(const char* inPath, void (PlayerHudTutorial::*inAction)()) {
  WireButton(PlayerHud::FindWidget(*this, inPath), *this, [this, inAction] { (this->*inAction)(); });
}

void PlayerHudTutorial::ShowControls() {
  SetPanel(kControlsPath, true);
  mIsTouchStat = VoStats::Instance()->GetBoolStat("IsTouch");
  std::string panel = kControlsPath;
  if (GameObject* g = PlayerHud::FindWidget(*this, (panel + "/TouchButton").c_str()))
    mTouchButton = g->GetComponent<Button>();
  if (GameObject* g = PlayerHud::FindWidget(*this, (panel + "/TiltButton").c_str()))
    mTiltButton = g->GetComponent<Button>();
  Wire((panel + "/TouchButton").c_str(), &PlayerHudTutorial::OnTouchButton);
  Wire((panel + "/TiltButton").c_str(), &PlayerHudTutorial::OnTiltButton);
  Wire((panel + "/CloseButton").c_str(), &PlayerHudTutorial::OnCloseButtonControls);
  AddEscape(&PlayerHudTutorial::OnEscapeKeyControls);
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
  // A click and the back key together close the panel once.
  if (!IsPanelShown(kControlsPath)) return;
  RemoveOwnKeys();
  SetPanel(kControlsPath, false);
  if (mIsRaceAfterControls)
    ShowRace();
  else
    ShowGate();
}

void PlayerHudTutorial::ShowGate() {
  SetPanel(kGatePath, true);
  AddEscape(&PlayerHudTutorial::OnEscapeKeyGate);
  Wire((std::string(kGatePath) + "/CloseButton").c_str(), &PlayerHudTutorial::OnCloseButtonGate);
}

void PlayerHudTutorial::OnCloseButtonGate() {
  if (!IsPanelShown(kGatePath)) return;
  RemoveOwnKeys();
  SetPanel(kGatePath, false);
  StartRace();
}

void PlayerHudTutorial::ShowRace() {
  SetPanel(kRacePath, true);
  AddEscape(&PlayerHudTutorial::OnEscapeKeyRace);
  Wire((std::string(kRacePath) + "/CloseButton").c_str(), &PlayerHudTutorial::OnCloseButtonRace);
}

void PlayerHudTutorial::OnCloseButtonRace() {
  if (!IsPanelShown(kRacePath)) return;
  RemoveOwnKeys();
  SetPanel(kRacePath, false);
  StartRace();
}

void PlayerHudTutorial::OnEscapeKeyControls() {
  if (!TakeEscape()) return;
  PlayButtonSound();
  OnCloseButtonControls();
}

void PlayerHudTutorial::OnEscapeKeyGate() {
  if (!TakeEscape()) return;
  PlayButtonSound();
  OnCloseButtonGate();
}

void PlayerHudTutorial::OnEscapeKeyRace() {
  if (!TakeEscape()) return;
  PlayButtonSound();
  OnCloseButtonRace();
}

void PlayerHudTutorial::StartRace() {
  // Once per race, however the panels were closed (a click and the back key together).
  if (mIsRaceStarted) return;
  mIsRaceStarted = true;
  bool isTouch = true;
  if (VoStatBool* stat = VoStats::Instance()->GetBoolStat("IsTouch")) isTouch = stat->value();
  if (PlayerHud* hud = GetComponent<PlayerHud>()) hud->FireSetInput(isTouch);
  World* world = gameObject()->world();
  if (Player* player = world ? world->FindObjectOfType<Player>() : nullptr) player->FireSetInput(isTouch);
  if (Game* game = Game::Instance()) game->FireStartCountdown();
  RemoveOwnKeys();
}

}  // namespace frostwake
