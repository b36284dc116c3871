#include "PlayerCameraFixture.h"
#include "game/util/VoMathFx.h"

namespace frostwake::testing {
namespace {

using fw::Vector3;

class PlayerCameraShakeTest : public PlayerCameraFixture {
 protected:
  float Lift() const { return CameraLocal().y - kCameraOffset.y; }
};

TEST_F(PlayerCameraShakeTest, HitHeightGrowsWithImpactSpeedUpToFifty) {
  Bind();
  const std::pair<float, float> cases[] = {{0.0f, 0.05f}, {25.0f, 0.15f}, {50.0f, 0.25f}, {100.0f, 0.25f}};
  for (auto [speed, height] : cases) {
    vehicle->FireHitVehicle(speed);
    EXPECT_FLOAT_EQ(shake->mDamageHeight, height) << "speed " << speed;
    Frames(12);  // let it end before the next
  }
}

TEST_F(PlayerCameraShakeTest, HitBouncesTheCameraUpForAThirdOfASecondThenLandsItHome) {
  Bind();
  vehicle->FireHitVehicle(100.0f);
  // The first step runs at once, with the last frame's time.
  EXPECT_NEAR(Lift(), VoMathFx::Bounce(kDt / 0.3f) * 0.25f, 1e-5f);
  float elapsed = kDt;
  bool moved = false;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    elapsed += kDt;
    EXPECT_NEAR(Lift(), VoMathFx::Bounce(elapsed / 0.3f) * 0.25f, 1e-4f);
    moved = moved || Lift() > 0.01f;
    // Only the height moves, and only the camera: the rig stays on the racer.
    EXPECT_FLOAT_EQ(CameraLocal().x, kCameraOffset.x);
    EXPECT_FLOAT_EQ(CameraLocal().z, kCameraOffset.z);
    EXPECT_TRUE(Near(RigPos(), kStart));
  }
  EXPECT_TRUE(moved);
  Frames(3);
  EXPECT_EQ(CameraLocal(), kCameraOffset);
  EXPECT_EQ(shake->mDamageT, 0.0f);
  Frames(5);
  EXPECT_EQ(CameraLocal(), kCameraOffset);
}

TEST_F(PlayerCameraShakeTest, SecondHitRestartsTheRunningShakeWithItsOwnHeight) {
  Bind();
  vehicle->FireHitVehicle(0.0f);
  Frames(3);  // 0.1 s in
  vehicle->FireHitVehicle(50.0f);
  EXPECT_FLOAT_EQ(shake->mDamageHeight, 0.25f);
  EXPECT_EQ(shake->mDamageT, 0.0f);
  // One routine picks up from phase 0: it runs a further 0.3 s with the new height.
  Frames(1);
  EXPECT_NEAR(Lift(), VoMathFx::Bounce(kDt / 0.3f) * 0.25f, 1e-4f);
  Frames(8);
  EXPECT_GT(shake->mDamageT, 0.25f);
  Frames(2);
  EXPECT_EQ(shake->mDamageT, 0.0f);
  EXPECT_EQ(CameraLocal(), kCameraOffset);
}

TEST_F(PlayerCameraShakeTest, DeathShakesHalfAUnitForAQuarterSecond) {
  Bind();
  vehicle->FireDeath(Vector3(0, 0, 50));
  EXPECT_NEAR(Lift(), VoMathFx::Bounce(kDt / 0.25f) * 0.5f, 1e-5f);
  Frames(2);
  EXPECT_NEAR(Lift(), VoMathFx::Bounce(3 * kDt / 0.25f) * 0.5f, 1e-4f);
  Frames(8);
  EXPECT_EQ(shake->mDeathT, 0.0f);
  EXPECT_EQ(CameraLocal(), kCameraOffset);
}

TEST_F(PlayerCameraShakeTest, UnboundRigIgnoresTheRacersHits) {
  vehicle->FireHitVehicle(40.0f);
  vehicle->FireDeath(Vector3::zero());
  Frames(2);
  EXPECT_EQ(CameraLocal(), kCameraOffset);
  EXPECT_EQ(shake->mDamageT, 0.0f);
}

}  // namespace
}  // namespace frostwake::testing
