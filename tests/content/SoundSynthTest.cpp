#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/SoundSynth.h"
#include "content/SoundTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Resources.h"
#include "game/fx/GameSounds.h"

namespace frostwake {
namespace {

float Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

TEST(SoundSynthTest, EveryRegisteredClipHasItsLengthSoundAndStaysInRange) {
  RegisterSoundTemplates();
  for (const SoundDefinition& d : SoundDefinitions()) {
    SCOPED_TRACE(d.name);
    auto* clip = fw::Resources::Load<fw::AudioClip>(std::string(kClipFolder) + "/" + d.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->samples(), static_cast<int>(d.length * 22050 + 0.5f));
    ASSERT_EQ(clip->data().size(), static_cast<size_t>(clip->samples()));
    const std::vector<float>& s = clip->data();
    EXPECT_GT(Rms(s), 0.02f);
    for (float v : s) ASSERT_TRUE(std::isfinite(v) && v >= -1.0f && v <= 1.0f) << v;
    // Starts from silence and dies out (a loop runs round through silence): no click at either end.
    float nearZero = d.loop ? 0.05f : 0.02f;
    EXPECT_LT(std::fabs(s.front()), nearZero);
    EXPECT_LT(std::fabs(s.back()), nearZero);
  }
}

TEST(SoundSynthTest, LoopsJoinWithoutAStep) {
  for (const SoundDefinition& d : SoundDefinitions()) {
    if (!d.loop) continue;
    SCOPED_TRACE(d.name);
    int n = static_cast<int>(d.length * SoundSynth::kRate + 0.5f);
    std::vector<float> s = SoundSynth::Make(d.name, n);
    ASSERT_EQ(s.size(), static_cast<size_t>(n));
    // The step from the last sample round to the first is no bigger than the sound's own steps.
    float biggestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LT(std::fabs(s.front() - s.back()), std::max(0.02f, biggestStep));
    // Just inside the join the sound goes on as it does elsewhere: the level either side matches.
    std::vector<float> head(s.begin(), s.begin() + n / 10), tail(s.end() - n / 10, s.end());
    EXPECT_NEAR(Rms(head), Rms(tail), 0.5f * std::max(Rms(head), Rms(tail)));
  }
}

TEST(SoundSynthTest, SameNameSameSamplesAndNamesDiffer) {
  EXPECT_EQ(SoundSynth::Make("Explosion", 5000), SoundSynth::Make("Explosion", 5000));
  EXPECT_NE(SoundSynth::Make("Damage", 5000), SoundSynth::Make("Splash", 5000));
  EXPECT_TRUE(SoundSynth::Make("Button", 0).empty());
  std::vector<float> unknown = SoundSynth::Make("NoSuchSound", 2000);
  EXPECT_GT(Rms(unknown), 0.0f);
}

TEST(SoundSynthTest, CountdownRisesInPitch) {
  // Zero crossings per window: more of them in the last third than in the first.
  std::vector<float> s = SoundSynth::Make("Countdown", 8820);
  auto crossings = [&](size_t from, size_t to) {
    int c = 0;
    for (size_t i = from + 1; i < to; ++i) c += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return c;
  };
  EXPECT_GT(crossings(5880, 8000), crossings(200, 2320) * 1.2);
}

}  // namespace
}  // namespace frostwake
