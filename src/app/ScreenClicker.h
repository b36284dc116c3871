#pragma once
// The autopilot's hand on the screens: it presses the button that moves the game on, as a player
// would, through the real pointer path (on phones a touch, elsewhere the mouse): the pointer goes to
// the button's centre, presses, holds a frame and lets go, so the button's click sound and delayed
// click run as in play. It waits a moment first: a human delay once a menu button can be pressed, a
// reading time for the race's tutorial panels and the advert. It presses Next on the hub, the
// pre-race screen, the results, the standings and the season end, and the advert's close button;
// never Re-race, the options or the share, leaderboard and more-games buttons.
#include <random>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace frostwake {

class PlayerHudTutorial;

class ScreenClicker {
 public:
  // A player needs a moment to read a panel or an advert.
  static constexpr double kReadTime = 1.0;
  // And a moment to find a menu's button and reach for it.
  static constexpr double kMinReaction = 0.3;
  static constexpr double kMaxReaction = 0.6;
  static constexpr int kFingerId = 7;

  // The reaction delays come from their own sequence: the game's random draws stay the game's.
  explicit ScreenClicker(unsigned inSeed = 1) : mDelays(inSeed == 0 ? 1u : inSeed) {}

  // Once a frame, from an Update.
  void Step();
  // Lifts the finger and lets go of everything (the autopilot is going away).
  void Release();

  // Presses made so far: buttons, Return taps on a screen without buttons, adverts closed directly.
  int presses() const { return mPresses; }
  int advertsClosed() const { return mAdvertsClosed; }

  // Whether a player could press the button now: shown, interactable, on the screen and not covered.
  static bool IsPressable(const fw::GameObject& inButton);

 private:
  // What is pressed: a button, Return (a menu stand-in that has no buttons), or the advert itself
  // (when the service draws no panel with a button).
  enum class Kind { kNone, kButton, kReturnKey, kAdvert };
  enum class Phase { kIdle, kDown, kHeld, kUp };

  void FindTarget(Kind& outKind, fw::GameObject*& outButton, bool& outIsMenu);
  fw::GameObject* TutorialButton();
  void Press();
  void Lift();
  void SetPointer(const fw::Vector2& inAt, bool inDown, int inTouchPhase);
  double Reaction();

  Phase mPhase = Phase::kIdle;
  Kind mKind = Kind::kNone;
  fw::WeakRef<fw::GameObject> mButton;
  std::string mScene;  // the scene the target was seen in
  fw::Vector2 mAt;
  double mSeenAt = -1.0;
  double mWait = 0.0;
  bool mIsTouch = false;
  fw::WeakRef<PlayerHudTutorial> mTutorial;
  double mNextTutorialSearch = 0.0;
  std::minstd_rand mDelays;
  int mPresses = 0;
  int mAdvertsClosed = 0;
};

}  // namespace frostwake
