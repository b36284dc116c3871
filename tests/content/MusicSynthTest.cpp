#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/MusicSynth.h"

namespace frostwake {
namespace {

double Rms(const std::vector<float>& inStereo, int inChannel) {
  double sum = 0.0;
  for (size_t i = static_cast<size_t>(inChannel); i < inStereo.size(); i += 2) sum += inStereo[i] * inStereo[i];
  return std::sqrt(sum / static_cast<double>(inStereo.size() / 2));
}

class MusicSynthTest : public ::testing::TestWithParam<const char*> {};

// A loop a player hears over and over: a few bars long, both sides sounding but not the same, within
// range, and silent at both ends, so neither its first start nor its turn clicks.
TEST_P(MusicSynthTest, LoopIsStereoInRangeAndRunsRoundFromSilence) {
  const std::vector<float> s = MusicSynth::Make(GetParam());
  const int frames = MusicSynth::LengthFrames(GetParam());
  ASSERT_EQ(s.size(), static_cast<size_t>(frames) * MusicSynth::kChannels);
  const double seconds = static_cast<double>(frames) / MusicSynth::kRate;
  EXPECT_GE(seconds, 8.0);
  EXPECT_LE(seconds, 20.0);
  float peak = 0.0f;
  for (float v : s) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LE(peak, 0.8f + 1e-6f);
  EXPECT_GT(Rms(s, 0), 0.08);
  EXPECT_GT(Rms(s, 1), 0.08);
  double side = 0.0;
  for (size_t i = 0; i < s.size(); i += 2) side += std::fabs(s[i] - s[i + 1]);
  EXPECT_GT(side / frames, 0.01) << "the two sides are the same";
  for (int c = 0; c < 2; ++c) {
    EXPECT_LT(std::fabs(s[static_cast<size_t>(c)]), 0.01f);
    EXPECT_LT(std::fabs(s[s.size() - 2 + static_cast<size_t>(c)]), 0.01f);
  }
  // Every bar sounds alike loud: no gap, no lone loud stretch.
  const size_t bar = s.size() / 8;
  for (size_t b = 0; b < 8; ++b) {
    const std::vector<float> part(s.begin() + static_cast<std::ptrdiff_t>(b * bar),
                                  s.begin() + static_cast<std::ptrdiff_t>((b + 1) * bar));
    EXPECT_NEAR(Rms(part, 0), Rms(s, 0), 0.3 * Rms(s, 0)) << "bar " << b;
  }
  EXPECT_EQ(MusicSynth::Make(GetParam()), s);
}

INSTANTIATE_TEST_SUITE_P(Loops, MusicSynthTest, ::testing::Values(MusicSynth::kMenu, MusicSynth::kRace));

TEST(MusicSynthNamesTest, LoopsDifferAndAnUnknownNameIsNone) {
  EXPECT_NE(MusicSynth::LengthFrames(MusicSynth::kMenu), MusicSynth::LengthFrames(MusicSynth::kRace));
  EXPECT_EQ(MusicSynth::LengthFrames("NoSuchLoop"), 0);
  EXPECT_TRUE(MusicSynth::Make("NoSuchLoop").empty());
}

}  // namespace
}  // namespace frostwake
