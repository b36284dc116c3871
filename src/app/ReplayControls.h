#pragma once
// The keys of a replay in a window: Space holds and resumes it, Up and Down step its speed through
// a quarter, a half, real time, twice and four times, and C swaps the race camera for a free one
// (W and S fly forward and back, A and D turn, R and F rise and fall, Shift goes faster). Read
// straight from the window's keys, because a held replay runs no game frames that could see them.
//
// In the loop before the renderer: the free camera takes the race camera's place for the drawing
// only, and gives it back after, so nothing the race reads ever sees it.
#include <set>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameLoop.h"

namespace frostwake {

class FixedStepClock;

class ReplayControls : public fw::Subsystem {
 public:
  static constexpr double kSpeeds[] = {0.25, 0.5, 1.0, 2.0, 4.0};
  static constexpr int kRealTime = 2;
  static constexpr float kFlySpeed = 60.0f;   // world units a second
  static constexpr float kTurnSpeed = 90.0f;  // degrees a second

  // Takes the keys held now, wallSeconds after the last call; a key that has just gone down changes
  // the clock or the camera. Switched off, the keys do nothing and the clock runs in real time.
  void Poll(const std::set<int>& inHeld, FixedStepClock& clock, double wallSeconds = 0.0);
  // On while a replay plays (from the start for --replay; from the hub for as long as its race lasts);
  // switching off puts the clock, the speed and the camera back.
  void SetOn(bool inIsOn);
  bool isOn() const { return mIsOn; }
  bool isHeld() const { return mIsHeld; }
  bool isFree() const { return mIsFree; }
  double speed() const { return kSpeeds[mSpeed]; }
  // A held replay still draws when the free camera moves.
  bool wantsDrawing() const { return mMoved; }

  void OnRender() override;
  void OnFrameEnd() override;

 private:
  void Fly(const std::set<int>& inHeld, float inSeconds);

  std::set<int> mPrevious;
  bool mIsOn = true;
  bool mIsHeld = false;
  int mSpeed = kRealTime;
  bool mIsFree = false;
  bool mMoved = false;
  bool mStartFromRaceCamera = false;
  fw::Vector3 mPosition;
  float mYaw = 0.0f, mPitch = 15.0f;
  // The race camera's own place while the free camera is drawn.
  bool mIsSwapped = false;
  fw::Vector3 mRacePosition;
  fw::Quaternion mRaceRotation;
};

}  // namespace frostwake
