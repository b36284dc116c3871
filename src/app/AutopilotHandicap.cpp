#include "app/AutopilotHandicap.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace frostwake {
using namespace fw;

AutopilotHandicap::AutopilotHandicap(float inSkill, uint64_t inSeed)
    : mSkill(std::isfinite(inSkill) ? Mathf::Clamp01(inSkill) : 1.0f), mState(inSeed) {}

float AutopilotHandicap::Draw() {
  mState += 0x9E3779B97F4A7C15ull;
  uint64_t z = mState;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits make an exact float in [0, 1].
  const float unit = static_cast<float>(z >> 40) / static_cast<float>((1u << 24) - 1u);
  return unit * 2.0f - 1.0f;
}

float AutopilotHandicap::Noise(double inNow) {
  if (mNoiseFrom < 0.0) {
    mNoiseFrom = inNow;
    mNoiseLast = 0.0f;
    mNoiseNext = Draw();
  }
  while (inNow >= mNoiseFrom + kNoiseInterval) {
    mNoiseFrom += kNoiseInterval;
    mNoiseLast = mNoiseNext;
    mNoiseNext = Draw();
  }
  // Eased between the draws, as a hand drifts rather than jumps.
  const float t = static_cast<float>((inNow - mNoiseFrom) / kNoiseInterval);
  return Mathf::Lerp(mNoiseLast, mNoiseNext, t * t * (3.0f - 2.0f * t));
}

double AutopilotHandicap::NextSlipGap() {
  // Exponential gaps: slips come at random, slipsPerMinute of them a minute on average.
  const double u = 0.5 * (static_cast<double>(Draw()) + 1.0);
  return -std::log(1.0 - std::fmin(u, 0.999)) * 60.0 / slipsPerMinute();
}

float AutopilotHandicap::Slip(double inNow) {
  if (slipsPerMinute() <= 0.0) return 0.0f;
  if (mNextSlipAt < 0.0) mNextSlipAt = inNow + NextSlipGap();
  if (inNow >= mNextSlipAt) {
    const float side = Draw();
    const double length = kMaxSlipSeconds * (0.75 + 0.25 * static_cast<double>(Draw()));
    mSlipTurn = side < 0.0f ? -kSlipTurn : kSlipTurn;
    mSlipUntil = inNow + length;
    mNextSlipAt = mSlipUntil + NextSlipGap();
  }
  return inNow < mSlipUntil ? mSlipTurn : 0.0f;
}

float AutopilotHandicap::Apply(float inIdeal, double inNow) {
  if (isFullSkill()) return inIdeal;
  const float lack = this->lack();

  // What the driver acts on now is what was seen a reaction time ago.
  const double delay = kMaxDelaySeconds * lack;
  mSeen.push_back({inNow, inIdeal});
  while (mSeen.size() > 1 && mSeen[1].time <= inNow - delay + 1e-9) mSeen.pop_front();
  float turn = mSeen.front().time <= inNow - delay + 1e-9 ? mSeen.front().turn : 0.0f;

  // A loose line: an error is let run until it grows past the tolerance, then corrected until it is
  // nearly gone.
  const float tolerance = kMaxTolerance * lack;
  const float size = std::fabs(turn);
  if (size > tolerance)
    mIsCorrecting = true;
  else if (size < 0.25f * tolerance)
    mIsCorrecting = false;
  if (!mIsCorrecting) turn = 0.0f;

  turn += kMaxNoise * lack * Noise(inNow);
  const bool sawLeft = static_cast<int64_t>(std::floor(inNow / kSawSeconds + 0.5)) % 2 == 0;
  turn += (sawLeft ? -kMaxSaw : kMaxSaw) * lack;
  if (const float slip = Slip(inNow); slip != 0.0f) turn = slip;
  return Mathf::Clamp(turn, -1.0f, 1.0f);
}

}  // namespace frostwake
