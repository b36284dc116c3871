#include "app/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace frostwake {

int FixedStepClock::StepsFor(double measuredSeconds) {
  const double gap = std::clamp(measuredSeconds, 0.0, kMaxGap);
  mOwed += gap * mSpeed;
  // A hair under a whole step counts as one: a display at exactly twice the rate must not drift.
  int steps = static_cast<int>(std::floor(mOwed / kStep + 1e-6));
  mOwed -= steps * kStep;
  if (mOwed < 0.0) mOwed = 0.0;
  if (steps > kMaxStepsAtOnce) steps = kMaxStepsAtOnce;
  return steps;
}

double FixedStepClock::SecondsToNextStep() const {
  if (mSpeed <= 0.0) return kStep;
  return std::max(0.0, (kStep - mOwed) / mSpeed);
}

}  // namespace frostwake
