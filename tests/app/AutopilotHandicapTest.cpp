// The weaker driver's errors: none at full skill, later and looser turns with noise, sawing and slips
// below it, the same errors for the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/AutopilotHandicap.h"
#include "engine/math/Random.h"

namespace frostwake {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// The turns given for inIdeal(frame) over inFrames frames.
template <class F>
std::vector<float> Drive(AutopilotHandicap& ioHandicap, int inFrames, F&& inIdeal) {
  std::vector<float> out;
  for (int f = 0; f < inFrames; ++f) out.push_back(ioHandicap.Apply(inIdeal(f), f * kFrame));
  return out;
}

float Wave(int inFrame) { return 0.8f * std::sin(static_cast<float>(inFrame) * 0.21f); }

TEST(AutopilotHandicap, FullSkillPassesEveryTurnUnchanged) {
  AutopilotHandicap full(1.0f, 7);
  for (float turn : {-1.0f, -0.0f, 0.0f, 0.013f, 0.5f, 1.0f})
    EXPECT_EQ(std::signbit(full.Apply(turn, 1.0)), std::signbit(turn)) << turn;
  const std::vector<float> out = Drive(full, 200, Wave);
  for (int f = 0; f < 200; ++f) EXPECT_EQ(out[static_cast<size_t>(f)], Wave(f)) << f;
}

TEST(AutopilotHandicap, SkillOutsideTheRangeIsClamped) {
  EXPECT_EQ(AutopilotHandicap(3.0f).skill(), 1.0f);
  EXPECT_EQ(AutopilotHandicap(-1.0f).skill(), 0.0f);
  EXPECT_EQ(AutopilotHandicap(std::nanf("")).skill(), 1.0f);
}

// A hard turn seen at frame 30 is answered a reaction time later, longer as the skill falls. Against a
// driver with the same seed who sees no turn at all, the first frame the two differ is the answer.
TEST(AutopilotHandicap, ReactsLaterAsTheSkillFalls) {
  auto reaction = [](float inSkill) {
    AutopilotHandicap seen(inSkill, 3), none(inSkill, 3);
    const std::vector<float> turned = Drive(seen, 90, [](int f) { return f >= 30 ? 1.0f : 0.0f; });
    const std::vector<float> straight = Drive(none, 90, [](int) { return 0.0f; });
    for (size_t f = 0; f < turned.size(); ++f)
      if (turned[f] != straight[f]) return static_cast<int>(f);
    return -1;
  };
  const int full = reaction(1.0f), half = reaction(0.5f), none = reaction(0.0f);
  EXPECT_EQ(full, 30);
  EXPECT_GT(half, full);
  EXPECT_GT(none, half);
  EXPECT_NEAR((none - 30) * kFrame, AutopilotHandicap::kMaxDelaySeconds, 2 * kFrame);
}

// Each error, and the firmness and corner cut it drives with, worsens as the skill falls.
TEST(AutopilotHandicap, DrivesWorseStepByStepAsTheSkillFalls) {
  float lastLack = -1.0f, lastGain = 2.0f, lastCut = 2.0f, lastWide = -1.0f;
  double lastSlips = -1.0;
  for (float skill : {1.0f, 0.9f, 0.75f, 0.5f, 0.25f, 0.0f}) {
    const AutopilotHandicap h(skill);
    EXPECT_GT(h.lack(), lastLack) << skill;
    EXPECT_LT(h.steerGain(), lastGain) << skill;
    EXPECT_LT(h.cornerCut(), lastCut) << skill;
    EXPECT_GT(h.wideShare(), lastWide) << skill;
    EXPECT_GT(h.slipsPerMinute(), lastSlips) << skill;
    lastWide = h.wideShare();
    lastSlips = h.slipsPerMinute();
    lastLack = h.lack();
    lastGain = h.steerGain();
    lastCut = h.cornerCut();
  }
  EXPECT_EQ(AutopilotHandicap(1.0f).steerGain(), 1.0f);
  EXPECT_EQ(AutopilotHandicap(1.0f).cornerCut(), 1.0f);
  EXPECT_FLOAT_EQ(AutopilotHandicap(0.0f).steerGain(), AutopilotHandicap::kMinSteerGain);
  EXPECT_EQ(AutopilotHandicap(1.0f).wideShare(), 0.0f);
  EXPECT_EQ(AutopilotHandicap(1.0f).slipsPerMinute(), 0.0);
}

// Same seed, same errors; another seed, other errors; and the game's own random numbers are not drawn.
TEST(AutopilotHandicap, ErrorsComeFromItsOwnSeededStream) {
  fw::Random::InitState(11);
  const fw::Random::State before = fw::Random::GetState();
  AutopilotHandicap a(0.5f, 42), b(0.5f, 42), c(0.5f, 43);
  const auto steady = [](int) { return 0.0f; };
  const std::vector<float> outA = Drive(a, 300, steady), outB = Drive(b, 300, steady), outC = Drive(c, 300, steady);
  EXPECT_EQ(outA, outB);
  EXPECT_NE(outA, outC);
  const fw::Random::State after = fw::Random::GetState();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(after.s[k], before.s[k]);
  // The noise, the sawing and the slips move the hands: a straight line is not driven straight.
  float most = 0.0f;
  for (float turn : outA) most = std::fmax(most, std::fabs(turn));
  EXPECT_GT(most, 0.02f);
  EXPECT_LE(most, 1.0f);
}

// Now and then the hands jerk to one side and hold there: over ten minutes at skill 0 the turn stays at
// a slip's full size for a stretch, to both sides, and never at full skill.
TEST(AutopilotHandicap, SlipsHoldTheHandsToOneSideNowAndThen) {
  const auto straight = [](int) { return 0.0f; };
  AutopilotHandicap weak(0.0f, 9);
  const std::vector<float> out = Drive(weak, 30 * 600, straight);
  bool left = false, right = false;
  for (float turn : out) {
    left |= turn == -AutopilotHandicap::kSlipTurn;
    right |= turn == AutopilotHandicap::kSlipTurn;
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
  AutopilotHandicap full(1.0f, 9);
  for (float turn : Drive(full, 30 * 600, straight)) ASSERT_EQ(turn, 0.0f);
}

// A small error is let run at low skill, and corrected only once it grows past the tolerance.
TEST(AutopilotHandicap, LooseLineLetsSmallErrorsRun) {
  const float small = 0.2f;  // under the tolerance at skill 0, over it at 0.99
  const auto ideal = [small](int) { return small; };
  const auto straight = [](int) { return 0.0f; };
  // At skill 0 the small error changes nothing: the turns are the noise a straight line gets.
  AutopilotHandicap loose(0.0f, 5), looseStraight(0.0f, 5);
  EXPECT_EQ(Drive(loose, 120, ideal), Drive(looseStraight, 120, straight));
  // Nearly at full skill it is held, give or take a little noise, once the reaction time has passed.
  AutopilotHandicap tight(0.99f, 5);
  const std::vector<float> out = Drive(tight, 120, ideal);
  double sum = 0.0;
  for (size_t f = 30; f < out.size(); ++f) sum += out[f];
  EXPECT_NEAR(sum / 90.0, small, 0.05);
  // A large error is corrected even at skill 0.
  AutopilotHandicap large(0.0f, 5), largeStraight(0.0f, 5);
  EXPECT_NE(Drive(large, 120, [](int) { return 0.9f; }), Drive(largeStraight, 120, straight));
}

}  // namespace
}  // namespace frostwake
