/*
 * Checks what kills a racer, what merely damages it and which landings count as hard, using events
 * fired by hand on its Vehicle hub. The fixture hooks recorders to the hub and runs one frame, so
 * the components have started before a test begins. VehicleDamage and VehicleBrake answer through
 * the same hub, and the recorders collect the deaths, damage events and brake changes. Tests that
 * expect a reaction to hits or air time call FireRaceStart first, because VehicleDamage ignores
 * these before the start.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleBrake.h"
#include "game/vehicle/VehicleDamage.h"

namespace frostwake {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A race hub and one racer carrying only its hub, damage and brake; the physics is played by hand.
class VehicleDamageTest : public ::testing::Test {
 protected:
  VehicleDamageTest() : mLoop(mWorld) {
    fw::World::SetCurrent(&mWorld);
    mGame = fw::GameObject::Create("Game")->AddComponent<Game>();
    mRacer = fw::GameObject::Create("Racer");
    mHub = mRacer->AddComponent<Vehicle>();
    mDamage = mRacer->AddComponent<VehicleDamage>();
    mRacer->AddComponent<VehicleBrake>();
    // Stands in for the physics: whoever asks for the velocity gets mVelocity, which a test may
    // change at any time.
    mHub->HandleVelocityRequest.Add(mHub, [this](fw::Vector3& v) { v = mVelocity; });
    mHub->HandleDeath.Add(mHub, [this](fw::Vector3 v) { mDeaths.push_back(v); });
    mHub->HandleDamage.Add(mHub, [this] { ++mDamageEvents; });
    mHub->HandleSetBrake.Add(mHub, [this](bool b) { mBrakes.push_back(b); });
    // Runs after the recorders are hooked up, so the brake event of this first frame is caught.
    mLoop.Frame(kFrame);
  }
  ~VehicleDamageTest() override {
    // Done in the body, while the members that the recorders write to still exist.
    mWorld.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  bool IsDead() {
    // The answer comes back through the reference; without an answer it stays false.
    bool dead = false;
    mHub->RequestIsDead(dead);
    return dead;
  }
  // Frames until death, or -1 if the racer still lives after inMaxFrames.
  int FramesUntilDeath(int inMaxFrames) {
    for (int i = 1; i <= inMaxFrames; ++i) {
      mLoop.Frame(kFrame);
      // Deaths are never cleared, so one from before the call is reported as frame 1.
      if (!mDeaths.empty()) return i;
    }
    return -1;
  }

  fw::World mWorld;
  fw::GameLoop mLoop;
  Game* mGame = nullptr;
  fw::GameObject* mRacer = nullptr;
  Vehicle* mHub = nullptr;
  VehicleDamage* mDamage = nullptr;
  fw::Vector3 mVelocity{0, 0, 200};
  std::vector<fw::Vector3> mDeaths;
  std::vector<bool> mBrakes;
  int mDamageEvents = 0;
};

TEST_F(VehicleDamageTest, BrakeHoldsFromFirstFrameUntilRaceStart) {
  // This entry comes from the frame run in the constructor.
  EXPECT_EQ(mBrakes, (std::vector<bool>{true}));
  mGame->FireRaceStart();
  EXPECT_EQ(mBrakes, (std::vector<bool>{true, false}));
}

TEST_F(VehicleDamageTest, DeafBeforeRaceStart) {
  ItemTrigger death(ItemTrigger::Type::kDeath);
  mHub->FireHitIce(mVelocity);
  mHub->FireEnterItemTrigger(&death);
  // 50 is well above the limit of 10 that counts as damage after the start.
  mHub->FireHitVehicle(50.0f);
  mHub->FireIsGrounded(false);
  // 120 frames are 4 seconds, longer than the 3 in the air that kill once the race runs.
  EXPECT_EQ(FramesUntilDeath(120), -1);
  EXPECT_FALSE(IsDead());
  EXPECT_EQ(mDamageEvents, 0);
  EXPECT_TRUE(mRacer->activeSelf());
}

TEST_F(VehicleDamageTest, IceAndDeathZoneInOneStepKillOnce) {
  mGame->FireRaceStart();
  EXPECT_FALSE(IsDead());
  ItemTrigger death(ItemTrigger::Type::kDeath);
  mHub->FireHitIce(fw::Vector3(1, 2, 3));
  mHub->FireEnterItemTrigger(&death);
  // The ice kills at once, and the death zone finds the racer already dead.
  ASSERT_EQ(mDeaths.size(), 1u);
  EXPECT_EQ(mDeaths[0], fw::Vector3(1, 2, 3));  // the ice touch's velocity, not the request's
  EXPECT_TRUE(IsDead());
  EXPECT_FALSE(mRacer->activeSelf());
}

TEST_F(VehicleDamageTest, DeathZoneKillsWithCurrentVelocityOtherTriggersDoNot) {
  mGame->FireRaceStart();
  for (auto type : {ItemTrigger::Type::kNone, ItemTrigger::Type::kFinish, ItemTrigger::Type::kGateHit,
                    ItemTrigger::Type::kOcean, ItemTrigger::Type::kGateMissLeft}) {
    ItemTrigger trigger(type);
    mHub->FireEnterItemTrigger(&trigger);
  }
  // A null trigger must be ignored like the harmless types.
  mHub->FireEnterItemTrigger(nullptr);
  EXPECT_TRUE(mDeaths.empty());
  ItemTrigger death(ItemTrigger::Type::kDeath);
  // Changed just before the hit, to show that the velocity is asked for at the moment of death.
  mVelocity = fw::Vector3(5, -1, 180);
  mHub->FireEnterItemTrigger(&death);
  ASSERT_EQ(mDeaths.size(), 1u);
  EXPECT_EQ(mDeaths[0], mVelocity);
}

TEST_F(VehicleDamageTest, RacerCollisionAboveTenOnlyRaisesDamage) {
  mGame->FireRaceStart();
  // The limit is exclusive: exactly 10 does nothing.
  mHub->FireHitVehicle(10.0f);
  EXPECT_EQ(mDamageEvents, 0);
  mHub->FireHitVehicle(10.5f);
  EXPECT_EQ(mDamageEvents, 1);
  EXPECT_FALSE(IsDead());
}

TEST_F(VehicleDamageTest, ThreeSecondsInTheAirKills) {
  mGame->FireRaceStart();
  mHub->FireIsGrounded(false);
  // Set after take-off, so the death must report the speed at the end of the fall, not at its
  // start.
  mVelocity = fw::Vector3(0, -30, 150);
  int frames = FramesUntilDeath(200);
  // 3 s at 30 frames a second, give or take one frame of float rounding.
  EXPECT_GE(frames, 89);
  EXPECT_LE(frames, 91);
  ASSERT_EQ(mDeaths.size(), 1u);
  EXPECT_EQ(mDeaths[0], mVelocity);
  EXPECT_TRUE(IsDead());
}

TEST_F(VehicleDamageTest, JumpsShorterThanThreeSecondsLandAliveAndLongOnesSoundForThePlayer) {
  // Set by hand after the first frame, since this racer carries no Player.
  mDamage->mIsPlayer = true;
  mGame->FireRaceStart();
  struct Case {
    int frames;
    int sounds;
  };
  // 2.9 s is loud, 0.2 s silent; a fresh jump's clock starts from zero.
  for (Case c : {Case{87, 1}, Case{6, 1}, Case{87, 2}}) {
    mHub->FireIsGrounded(false);
    EXPECT_EQ(FramesUntilDeath(c.frames), -1);
    mHub->FireIsGrounded(true);
    EXPECT_EQ(mDamage->mHardLandingCount, c.sounds) << c.frames;
    EXPECT_EQ(FramesUntilDeath(120), -1) << "grounded racers do not time out";
  }
}

TEST_F(VehicleDamageTest, ThePlayersRacerIsTheOneCarryingPlayer) {
  EXPECT_FALSE(mDamage->mIsPlayer);
  fw::GameObject* other = fw::GameObject::Create("Player's racer");
  other->AddComponent<Vehicle>();
  VehicleDamage* damage = other->AddComponent<VehicleDamage>();
  // Added after VehicleDamage, so the flag cannot have been settled when that component was
  // created; it is read after a frame.
  other->AddComponent<Player>();
  mLoop.Frame(kFrame);
  EXPECT_TRUE(damage->mIsPlayer);
}

TEST_F(VehicleDamageTest, ComputerRacersLandSilently) {
  mGame->FireRaceStart();
  mHub->FireIsGrounded(false);
  // Two seconds in the air, short of the three that kill.
  FramesUntilDeath(60);
  mHub->FireIsGrounded(true);
  EXPECT_EQ(mDamage->mHardLandingCount, 0);
}

}  // namespace
}  // namespace frostwake
