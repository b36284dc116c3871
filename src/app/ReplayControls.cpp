#include "app/ReplayControls.h"

#include <iterator>

#include "app/FixedStepClock.h"
#include "engine/input/KeyCode.h"

namespace frostwake {

void ReplayControls::Poll(const std::set<int>& inHeld, FixedStepClock& clock) {
  auto pressed = [&](int key) { return inHeld.count(key) && !mPrevious.count(key); };
  constexpr int kLast = static_cast<int>(std::size(kSpeeds)) - 1;
  if (pressed(fw::kKeySpace)) mIsHeld = !mIsHeld;
  if (pressed(fw::kKeyUpArrow) && mSpeed < kLast) ++mSpeed;
  if (pressed(fw::kKeyDownArrow) && mSpeed > 0) --mSpeed;
  mPrevious = inHeld;
  clock.SetSpeed(mIsHeld ? 0.0 : kSpeeds[mSpeed]);
}

}  // namespace frostwake
