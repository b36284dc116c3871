/*
 * Drives the camera rig through hub and vehicle events and compares its position and rotation with
 * values worked out in the test. While the racer lives, a report takes effect in the next frame:
 * the rig jumps to the racer and its rotation eases after it. After the death event the rig takes
 * a share of the wreck's motion that fades to nothing over 1.5 seconds, and turns to face the
 * wreck. The death tests call Bind first, because the rig answers only a racer it was given.
 */
#include <cmath>
#include <limits>

#include "PlayerCameraFixture.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/util/VoMathFx.h"

namespace frostwake::testing {
namespace {

using fw::Quaternion;
using fw::Vector3;

using PlayerCameraFollowTest = PlayerCameraFixture;

TEST_F(PlayerCameraFollowTest, FloorSitsTwoAndAHalfBelowTheWater) { EXPECT_FLOAT_EQ(follow->mFloor, kWater - 2.5f); }

TEST_F(PlayerCameraFollowTest, HandedRacerPlacesTheRigOnItAtOnce) {
  // No frame runs between the event and the checks, so the hand-over itself must place the rig,
  // without easing.
  hub->FireSetVehicle(vehicle);
  EXPECT_TRUE(Near(RigPos(), kStart));
  EXPECT_TRUE(Near(RigRot(), racer->transform().rotation()));
}

TEST_F(PlayerCameraFollowTest, WhileAliveTheRigIsLockedToTheRacerAndEasesItsRotation) {
  Bind();
  const Quaternion start = RigRot();
  const Quaternion turned = Quaternion::Euler(0.0f, 120.0f, 0.0f);
  // The report alone moves nothing; the rig catches up after the frame's updates.
  vehicle->FireTransformUpdated(Vector3(50, 21, 30), turned);
  EXPECT_TRUE(Near(RigPos(), kStart));
  Frames(1);
  EXPECT_TRUE(Near(RigPos(), Vector3(50, 21, 30)));
  // At 30 frames a second the factor is 10 / 30, a third of the angle still open. Each pass of the
  // loop below leaves two thirds of the rest, so the angle keeps shrinking but does not close.
  EXPECT_TRUE(Near(RigRot(), Quaternion::Slerp(start, turned, kDt * 10.0f)));
  EXPECT_FALSE(Near(RigRot(), turned));

  // Racing on at 300 a second: position exact every frame, rotation closing in on the racer's.
  Vector3 pos(50, 21, 30);
  float lastAngle = Quaternion::Angle(RigRot(), turned);
  for (int i = 0; i < 5; ++i) {
    pos += Vector3(10, 0, 0);
    Report(pos, turned);
    EXPECT_TRUE(Near(RigPos(), pos));
    const float angle = Quaternion::Angle(RigRot(), turned);
    EXPECT_LT(angle, lastAngle);
    lastAngle = angle;
  }
  // A long frame (factor 1 or more) lands on the target.
  vehicle->FireTransformUpdated(pos, start);
  loop.Frame(0.1f);
  EXPECT_TRUE(Near(RigRot(), start));
}

TEST_F(PlayerCameraFollowTest, AfterDeathAtRestTheRigTurnsToTheWreckInOneAndAHalfSecondsAndStays) {
  Bind();
  const Quaternion atDeath = RigRot();
  vehicle->FireDeath(Vector3(0, 0, 100));
  const Vector3 wreck = kStart + Vector3(0, -2, 12);
  // The wreck lands 12 ahead and stays: the first frame carries the rig most of that jump.
  Report(wreck);
  // t1 is 1/45, so the rig takes 44/45 of the jump: about 11.73 of the 12 ahead and 1.96 of the 2
  // down.
  const float t1 = kDt / 1.5f;
  const Vector3 afterFirst = kStart + (wreck - kStart) * (1.0f - t1);
  EXPECT_TRUE(Near(RigPos(), afterFirst));
  const Quaternion look = Quaternion::LookRotation((wreck - kStart).normalized(), Vector3::up());
  EXPECT_TRUE(Near(RigRot(), Quaternion::Slerp(atDeath, look, VoMathFx::Sinerp(0, 1, t1))));

  // The rig moved along the line to the wreck, so this is the same direction as look; only the
  // distance shrank, from about 12.17 to 0.27.
  const Quaternion finalLook = Quaternion::LookRotation((wreck - afterFirst).normalized(), Vector3::up());
  Frames(35);  // 1.2 s: still swinging round
  EXPECT_GT(Quaternion::Angle(RigRot(), finalLook), 0.5f);
  // The reported frame plus 35 plus 9 makes 45 frames.
  Frames(9);  // 1.5 s
  EXPECT_TRUE(Near(RigRot(), finalLook));
  EXPECT_TRUE(Near(RigPos(), afterFirst));
  Frames(30);
  EXPECT_TRUE(Near(RigRot(), finalLook));
  EXPECT_TRUE(Near(RigPos(), afterFirst));
}

TEST_F(PlayerCameraFollowTest, AfterDeathTheRigKeepsAFadingShareOfTheWrecksMotionThenOnlyTurns) {
  Bind();
  vehicle->FireDeath(Vector3(0, 0, 90));
  Vector3 wreck = kStart;
  Vector3 expected = kStart;
  float elapsed = 0.0f;
  for (int i = 0; i < 60; ++i) {
    wreck += Vector3(0, 0, 3);  // the wreck flies on at 90 a second
    Report(wreck);
    elapsed += kDt;
    const float t = fw::Mathf::Clamp01(elapsed / 1.5f);
    // The share applies to the wreck's step, not to its distance from the rig. Up to 1.5 s the
    // shares 44/45, 43/45 and so on down to 0 add up to 22, so the rig drifts 66 units while the
    // wreck covers 135.
    expected += Vector3(0, 0, 3) * (1.0f - t);
    ASSERT_TRUE(Near(RigPos(), expected, 1e-3f)) << "frame " << i;
  }
  // Past 1.5 s the rig stands, facing the wreck as it goes.
  const Vector3 standing = RigPos();
  // The 5 sideways forces a turn; with the wreck straight ahead the old rotation would pass too.
  wreck += Vector3(5, 0, 3);
  Report(wreck);
  EXPECT_TRUE(Near(RigPos(), standing));
  EXPECT_TRUE(Near(RigRot(), Quaternion::LookRotation((wreck - standing).normalized(), Vector3::up())));
}

TEST_F(PlayerCameraFollowTest, AfterDeathTheRigNeverSinksMoreThanTwoAndAHalfBelowTheWater) {
  Bind();
  vehicle->FireDeath(Vector3(0, -50, 0));
  Vector3 wreck = kStart;
  for (int i = 0; i < 20; ++i) {
    // In 20 frames the wreck drops 80, and the fading share of that would carry the rig about 61
    // down if no floor held it.
    wreck += Vector3(0, -4, 1);  // the wreck dives well under the water
    Report(wreck);
    ASSERT_GE(RigPos().y, follow->mFloor - 1e-4f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(RigPos().y, kWater - 2.5f);
}

TEST_F(PlayerCameraFollowTest, AfterDeathATargetOnTheRigLeavesTheRotationAlone) {
  Bind();
  const Quaternion before = RigRot();
  vehicle->FireDeath(Vector3::zero());
  // The wreck sits exactly on the rig, so the direction to it has length zero and gives no
  // rotation to turn to.
  Report(kStart);
  Frames(10);
  EXPECT_TRUE(Near(RigRot(), before));
  EXPECT_TRUE(Near(RigPos(), kStart));
}

TEST(PlayerCameraFollowNoWater, ASceneWithoutWaterPutsNoFloorUnderTheRig) {
  fw::World world;
  fw::World::SetCurrent(&world);
  auto* follow = fw::GameObject::Create("Rig")->AddComponent<PlayerCameraFollow>();
  EXPECT_EQ(follow->mFloor, -std::numeric_limits<float>::infinity());
  // The world is a local, so the current pointer is cleared before it goes out of scope.
  fw::World::SetCurrent(nullptr);
}

// The player's hub makes the rig from "Player/Camera" and hands it its racer.
TEST_F(PlayerCameraFollowTest, PlayerHandsTheNewRigItsRacer) {
  fw::Resources::Clear();
  fw::Resources::AddTemplate(Player::kCameraPath, [](fw::GameObject& root) {
    fw::GameObject::Create("Camera", &root);
    root.AddComponent<PlayerCamera>();
    root.AddComponent<PlayerCameraFollow>();
    root.AddComponent<PlayerCameraShake>();
  });
  fw::GameObject::Create("Race")->AddComponent<Game>();
  auto* player = racer->AddComponent<Player>();
  ASSERT_NE(player->camera(), nullptr);
  // Checked before any frame has run: adding Player must both build the rig and place it.
  EXPECT_TRUE(Near(player->camera()->transform().position(), kStart));
  vehicle->FireTransformUpdated(Vector3(1, 2, 3), racer->transform().rotation());
  Frames(1);
  EXPECT_TRUE(Near(player->camera()->transform().position(), Vector3(1, 2, 3)));
  fw::Resources::Clear();
}

}  // namespace
}  // namespace frostwake::testing
