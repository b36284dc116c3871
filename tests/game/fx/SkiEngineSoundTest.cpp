#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/fx/SkiEngineSound.h"

namespace frostwake {
namespace {

TEST(SkiEngineSoundTest, PitchAndVolumeRiseWithSpeedBetweenIdleAndFlatOut) {
  const struct {
    float speed, pitch, volume;
  } cases[] = {
      {0.0f, SkiEngineSound::kIdlePitch, SkiEngineSound::kIdleVolume},
      {150.0f, 1.25f, 0.775f},
      {300.0f, SkiEngineSound::kTopPitch, 1.0f},
      {900.0f, SkiEngineSound::kTopPitch, 1.0f},  // faster than flat out: still flat out
      {-150.0f, 1.25f, 0.775f},                   // going backwards works the engine just the same
      {std::numeric_limits<float>::quiet_NaN(), SkiEngineSound::kIdlePitch, SkiEngineSound::kIdleVolume},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SkiEngineSound::Pitch(c.speed), c.pitch, 1e-5) << c.speed;
    EXPECT_NEAR(SkiEngineSound::Volume(c.speed), c.volume, 1e-5) << c.speed;
  }
}

}  // namespace
}  // namespace frostwake
