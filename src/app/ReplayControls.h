#pragma once
// The keys of a replay in a window: Space holds and resumes it, Up and Down step its speed through
// a quarter, a half, real time, twice and four times. Read straight from the window's keys, because a
// held replay runs no game frames that could see them.
#include <set>

namespace frostwake {

class FixedStepClock;

class ReplayControls {
 public:
  static constexpr double kSpeeds[] = {0.25, 0.5, 1.0, 2.0, 4.0};
  static constexpr int kRealTime = 2;

  // Takes the keys held now; a key that has just gone down changes the clock.
  void Poll(const std::set<int>& inHeld, FixedStepClock& clock);
  bool isHeld() const { return mIsHeld; }
  double speed() const { return kSpeeds[mSpeed]; }

 private:
  std::set<int> mPrevious;
  bool mIsHeld = false;
  int mSpeed = kRealTime;
};

}  // namespace frostwake
