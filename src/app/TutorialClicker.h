#pragma once
// The autopilot's finger on the HUD's tutorial panels: once a panel has been up for a moment, its
// close button is tapped through the same pointer path as a player's tap (a touch that begins and
// ends on the button), so the click sound and the delayed click run as in play.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace frostwake {

class TutorialClicker {
 public:
  // A player needs a moment to read a panel.
  static constexpr double kReadTime = 1.0;
  static constexpr int kFingerId = 7;

  // Once a frame, from an Update.
  void Step();
  // Lifts the finger (the autopilot is going away).
  void Release();
  int taps() const { return mTaps; }

 private:
  enum class Phase { kIdle, kDown, kUp };
  Phase mPhase = Phase::kIdle;
  fw::WeakRef<fw::GameObject> mButton;
  double mSeenAt = -1.0;
  int mTaps = 0;
};

}  // namespace frostwake
