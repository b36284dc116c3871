/*
 * Freezes a race and brings it back, with a panel of delayed buttons in between. The pause keys,
 * loss of focus and AskRestart lead to Open, which saves the time scale, sets it to 0, pauses the
 * playing sounds and shows the panel. A click waits in AfterClick before its action runs. EndPause
 * restores scale and sounds, and must follow each Open once, because the saved scale and the sound
 * list belong to a single pause.
 */
#include "game/race/GamePause.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFocus.h"
#include "game/core/Game.h"
#include "game/core/KeyBindings.h"
#include "game/core/ScreenButton.h"
#include "game/core/VoButtonEvents.h"
#include "game/core/VoInputKey.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
using namespace fw;

GamePause* GamePause::sInstance = nullptr;

void GamePause::Awake() {
  // On phones sInstance stays null, so IsPaused and TookEscapeThisFrame answer false there.
  if (Application::isMobilePlatform()) return;
  sInstance = this;
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp, VoInputKey::OnKey(this, &GamePause::OnEscape));
  // The player's own pause key as well; Escape always pauses too.
  const int pauseKey = KeyBindings::Key(KeyBindings::Action::kPause);
  if (pauseKey != kKeyEscape)
    VoInputKey::Instance()->AddEvent(pauseKey, VoInputKey::kUp, VoInputKey::OnKey(this, &GamePause::OnEscape));
}

void GamePause::OnDestroy() {
  // A race left while paused must not leave the next scene frozen.
  if (mIsPaused) EndPause();
  // The next scene's GamePause may have registered itself already, and its pointer must survive
  // this one's end.
  if (sInstance == this) sInstance = nullptr;
}

bool GamePause::TookEscapeThisFrame() { return sInstance && sInstance->mEscapeFrame == Time::frameCount(); }

void GamePause::OnEscape() {
  if (mIsPaused) {
    mEscapeFrame = Time::frameCount();
    Resume();
    return;
  }
  bool isPanelUp = false;
  if (Game* game = Game::Instance()) game->RequestEscapePanel(isPanelUp);
  // The frame stays unmarked, since this Escape belongs to the panel over the race.
  if (isPanelUp) return;
  mEscapeFrame = Time::frameCount();
  Pause();
}

void GamePause::OnApplicationFocus(bool inHasFocus) {
  // Back in the window the panel waits for the player, as it would after Escape.
  if (!inHasFocus) Pause();
}

void GamePause::Pause() { Open(false); }

void GamePause::AskRestart() { Open(true); }

void GamePause::Open(bool inIsRestartAsked) {
  // A second pause would save the frozen scale 0 in mTimeScale, and EndPause would then leave the
  // race standing.
  if (mIsPaused || Application::isMobilePlatform()) return;
  if (!mPanel) MakePanel();
  mIsPaused = true;
  mTimeScale = Time::timeScale();
  Time::SetTimeScale(0.0f);
  PauseSounds();
  // The panel is kept between pauses, so rank and hint are written at every opening: a plain pause
  // after AskRestart puts the rank back from 20 to 0.
  GameObject* p = mPanel.get();
  if (!p) return;
  // The focus starts on the button of the highest rank as the panel shows.
  if (GameObject* g = p->FindChild(kRestartButton))
    if (auto* restart = g->GetComponent<Button>()) restart->focusPriority = inIsRestartAsked ? 20 : 0;
  if (GameObject* g = p->FindChild(kHintPath))
    if (auto* hint = g->GetComponent<Text>()) hint->text = inIsRestartAsked ? kRestartHint : kPauseHint;
  p->SetActive(true);
  UiFocus::ShowHighlight();
}

void GamePause::Resume() {
  // Escape may have resumed the race during a click's delay; the late Resume then does nothing.
  if (!mIsPaused) return;
  EndPause();
  if (GameObject* p = mPanel.get()) p->SetActive(false);
}

void GamePause::EndPause() {
  // Cleared here so that OnDestroy does not end the same pause again after Restart or OpenHub.
  mIsPaused = false;
  Time::SetTimeScale(mTimeScale);
  ResumeSounds();
}

void GamePause::Restart() {
  EndPause();
  SceneManager::LoadScene(SceneManager::activeSceneName());
}

void GamePause::OpenHub() {
  EndPause();
  SceneManager::LoadScene(RaceSchedule::kHubScene);
}

void GamePause::Quit() { Application::Quit(); }

void GamePause::MakePanel() {
  const Template* tpl = Resources::Load(kPanelTemplate);
  if (!tpl) {
    LogError(std::string("GamePause: no template ") + kPanelTemplate);
    return;
  }
  GameObject* panel = Resources::Instantiate(tpl, gameObject());
  // Wire looks for its buttons under mPanel, so this comes first.
  mPanel.Reset(panel);
  Wire(kResumeButton, &GamePause::Resume);
  Wire(kRestartButton, &GamePause::Restart);
  Wire(kHubButton, &GamePause::OpenHub);
  Wire(kQuitButton, &GamePause::Quit);
}

void GamePause::Wire(const char* inPath, void (GamePause::*inAction)()) {
  GameObject* button = mPanel ? mPanel->FindChild(inPath) : nullptr;
  VoButtonEvents* events = button ? button->GetComponent<VoButtonEvents>() : nullptr;
  if (!events) {
    LogError(std::string("GamePause: no button ") + inPath);
    return;
  }
  // The click sound at once; the action after the delay, counted in real time (the button's own
  // delayed click waits in game time, which stands still here).
  events->HandlePointerClick.Add(this, [this, inAction](const PointerEventData&) {
    if (mIsActing || !mIsPaused) return;
    mIsActing = true;
    PlayButtonSound();
    StartRoutine(AfterClick(inAction));
  });
}

Routine GamePause::AfterClick(void (GamePause::*inAction)()) {
  // A click at 12.0 s acts on the first frame at or after 12.2 s; the 1e-9 below keeps a rounding
  // error from costing one more frame.
  const double until = Time::unscaledTime() + kClickDelay;
  while (Time::unscaledTime() + 1e-9 < until) co_await NextFrame();
  mIsActing = false;
  (this->*inAction)();
}

void GamePause::PauseSounds() {
  World* world = gameObject()->world();
  if (!world) return;
  // Sounds that are not playing now stay off the list, so ResumeSounds does not start them.
  for (AudioSource* source : world->FindObjectsOfType<AudioSource>())
    if (source->isPlaying()) {
      source->Pause();
      mPausedSounds.emplace_back(source);
    }
}

void GamePause::ResumeSounds() {
  // A source destroyed during the pause leaves an empty reference, which is skipped.
  for (WeakRef<AudioSource>& source : mPausedSounds)
    if (AudioSource* s = source.get()) s->UnPause();
  mPausedSounds.clear();
}

}  // namespace frostwake
