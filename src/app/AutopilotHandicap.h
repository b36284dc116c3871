#pragma once
// How a weaker player steers: the autopilot's ideal turn goes through this before it reaches the
// input. As the skill falls from 1 to 0 the turn comes later (a delay line on what the driver sees),
// small errors are let run before they are corrected (a wider tolerance, with hysteresis), the hands
// wander (smooth steering noise), and the driver steers less firmly and cuts bends less (the line
// follower's gain and corner cut, which the autopilot takes from here). At skill 1 nothing changes.
//
// Small errors cost almost nothing on the water, so those errors grow with the square root of what the
// skill lacks: skill 0.75 already drives half as badly as skill 0.
//
// A racer's heading follows the water and its speed is the rocket's, so a driver loses time only by
// the path and by scrubbing: the weaker driver swings out to a bend's outer edge (a longer way round),
// saws at the controls (each quick correction one way and back scrubs a little speed), and now and
// then slips: the hands jerk to one side and hold there a moment. The wide line and the slips grow
// with what the skill lacks, the sawing with its square root (its cost goes with the square of the
// turn), so the time lost grows smoothly as the skill falls.
//
// The noise and the slips have a random stream of their own, seeded from the race seed: a draw from
// the game's one source would shift every draw after it and change the race for everyone.
#include <cmath>
#include <cstdint>
#include <deque>

namespace frostwake {

class AutopilotHandicap {
 public:
  // At skill 0: the reaction delay, the turn error let run before a correction, and the noise's
  // size and how often it changes its mind.
  static constexpr double kMaxDelaySeconds = 0.5;
  static constexpr float kMaxTolerance = 0.4f;  // in turn units: 1 is a full turn
  static constexpr float kMaxNoise = 0.8f;
  static constexpr double kNoiseInterval = 0.6;
  static constexpr float kMinSteerGain = 0.3f;  // share of the full-skill steering gain
  // The share of the way to a bend's outer edge at skill 0 (over 1: out to the edge already in a
  // gentle bend).
  static constexpr float kMaxWideShare = 2.5f;
  // Sawing at the controls: a turn this size one way and back, changing every game frame.
  static constexpr float kMaxSaw = 0.7f;
  static constexpr double kSawSeconds = 1.0 / 30.0;
  // Slips a minute at skill 0, and how hard and how long one holds the hands off the line (each
  // slip draws its length between half and all of kMaxSlipSeconds).
  static constexpr double kMaxSlipsPerMinute = 3.0;
  static constexpr float kSlipTurn = 0.8f;
  static constexpr double kMaxSlipSeconds = 0.8;

  // inSkill is clamped to [0, 1].
  explicit AutopilotHandicap(float inSkill = 1.0f, uint64_t inSeed = 1);

  float skill() const { return mSkill; }
  bool isFullSkill() const { return mSkill >= 1.0f; }
  // How badly it drives, 0 (at skill 1) to 1 (at skill 0).
  float lack() const { return std::sqrt(1.0f - mSkill); }
  // The share of the full-skill steering gain and of the full-skill corner cut it drives with.
  float steerGain() const { return 1.0f - (1.0f - kMinSteerGain) * lack(); }
  float cornerCut() const { return 1.0f - lack(); }
  // How far towards a bend's outer edge it swings out (the line follower's wide share).
  float wideShare() const { return kMaxWideShare * (1.0f - mSkill); }
  double slipsPerMinute() const { return kMaxSlipsPerMinute * (1.0 - mSkill); }

  // The turn the driver gives at game time inNow, for the ideal turn inIdeal seen then.
  float Apply(float inIdeal, double inNow);

 private:
  struct Seen {
    double time;
    float turn;
  };
  // Uniform in [-1, 1] from the handicap's own stream (splitmix64: the same on every machine).
  float Draw();
  float Noise(double inNow);
  // The turn a slip holds at inNow, or 0 when there is none.
  float Slip(double inNow);
  double NextSlipGap();

  float mSkill = 1.0f;
  uint64_t mState = 0;
  std::deque<Seen> mSeen;
  bool mIsCorrecting = false;
  double mNoiseFrom = -1.0;
  float mNoiseLast = 0.0f, mNoiseNext = 0.0f;
  double mNextSlipAt = -1.0, mSlipUntil = -1.0;
  float mSlipTurn = 0.0f;
};

}  // namespace frostwake
