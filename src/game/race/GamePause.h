#pragma once
// The desktop's pause: Escape in a race, or the window losing the keyboard, stops game time and the
// race's sounds and shows the pause panel (Resume, Restart, Hub, Quit); Escape again, or Resume,
// carries on. A tutorial panel up over the race takes Escape itself (it closes). Return in a race
// asks before it throws the run away: the panel opens on Restart, and a second Return restarts.
// The phones keep the back key's quit (GameQuit), so this does nothing there.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class AudioSource;
class GameObject;
}  // namespace fw

namespace frostwake {

class GamePause : public fw::Component {
 public:
  // The panel's template, made by the content: a canvas whose "Safe area" holds "PausePanel".
  static constexpr const char* kPanelTemplate = "Game/PausePanel";
  static constexpr const char* kPanelPath = "Canvas/Safe area/PausePanel";
  static constexpr const char* kResumeButton = "Canvas/Safe area/PausePanel/ResumeButton";
  static constexpr const char* kRestartButton = "Canvas/Safe area/PausePanel/RestartButton";
  static constexpr const char* kHubButton = "Canvas/Safe area/PausePanel/HubButton";
  static constexpr const char* kQuitButton = "Canvas/Safe area/PausePanel/QuitButton";
  static constexpr const char* kHintPath = "Canvas/Safe area/PausePanel/Hint";
  static constexpr const char* kPauseHint = "Escape: back to the race";
  static constexpr const char* kRestartHint = "Return again: restart";
  // As every button: the click is heard before the screen changes. Real seconds, time stands still.
  static constexpr double kClickDelay = 0.2;

  static GamePause* sInstance;
  // Whether the loaded race is paused.
  static bool IsPaused() { return sInstance && sInstance->mIsPaused; }
  // Whether this frame's Escape already paused or resumed the race (so nothing else acts on it).
  static bool TookEscapeThisFrame();

  void Awake() override;
  void OnDestroy() override;

  void OnApplicationFocus(bool inHasFocus) override;

  // The panel with Resume under the keyboard's focus; AskRestart with Restart there.
  void Pause();
  void AskRestart();
  void Resume();
  // Restart: the track scene again (as Return does); Hub: back to the menu; Quit: leave the game.
  void Restart();
  void OpenHub();
  void Quit();

  bool isPaused() const { return mIsPaused; }
  // The panel's root, made at the first pause; null before.
  fw::GameObject* panel() const { return mPanel.get(); }

 private:
  void OnEscape();
  void Open(bool inIsRestartAsked);
  void MakePanel();
  void Wire(const char* inPath, void (GamePause::*inAction)());
  void PauseSounds();
  void ResumeSounds();
  // Time back to normal before anything else happens, so a scene opened from the panel runs.
  void EndPause();
  fw::Routine AfterClick(void (GamePause::*inAction)());

  bool mIsPaused = false;
  bool mIsActing = false;  // a button's action is on its way: further clicks wait for it
  float mTimeScale = 1.0f;
  int64_t mEscapeFrame = -1;
  fw::WeakRef<fw::GameObject> mPanel;
  std::vector<fw::WeakRef<fw::AudioSource>> mPausedSounds;
};

}  // namespace frostwake
