/*
 * Sets a ground record by hand and checks how the V coordinate on a track piece becomes race
 * distance. StepAt places the racer, runs one FixedUpdate directly without a loop, and reads the
 * total through the hub. The component remembers its total, piece and V between steps, so the
 * order of the StepAt calls is the route driven.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleDistance.h"

namespace frostwake {
namespace {

// A racer whose ground record is set by hand, and two pieces of known length.
class VehicleDistanceTest : public ::testing::Test {
 protected:
  VehicleDistanceTest() {
    fw::World::SetCurrent(&mWorld);
    mPieceA = MakePiece("A", 100.0f);
    mPieceB = MakePiece("B", 400.0f);
    auto* racer = fw::GameObject::Create("Racer");
    mHub = racer->AddComponent<Vehicle>();
    // Hands out the fixture's own record, so later edits to mGround reach the component.
    mHub->HandleGroundInfoRequest.Add(mHub, [this](VehiclePhysics::GroundInfo*& g) { g = &mGround; });
    mDistance = racer->AddComponent<VehicleDistance>();
  }
  ~VehicleDistanceTest() override {
    mWorld.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  static Track* MakePiece(const char* inName, float inLength) {
    auto* track = fw::GameObject::Create(inName)->AddComponent<Track>();
    track->HandleDistanceRequest.Add(track, [inLength](float& d) { d = inLength; });
    return track;
  }
  // One physics step standing at inV on inTrack; returns the race distance after it.
  float StepAt(Track* inTrack, float inV) {
    mGround.mTrack = inTrack;
    mGround.mUV = fw::Vector2(0.5f, inV);
    mDistance->FixedUpdate();
    float d = -1.0f;
    mHub->RequestDistance(d);
    return d;
  }

  fw::World mWorld;
  Track* mPieceA = nullptr;
  Track* mPieceB = nullptr;
  Vehicle* mHub = nullptr;
  VehicleDistance* mDistance = nullptr;
  VehiclePhysics::GroundInfo mGround;
};

TEST_F(VehicleDistanceTest, AccumulatesAlongAPieceAndCountsTheStartingV) {
  EXPECT_FLOAT_EQ(StepAt(mPieceA, 0.2f), 20.0f);  // the V on the starting piece counts as travelled
  // Just the change in V counts: 0.05 x 100 = 5 more.
  EXPECT_FLOAT_EQ(StepAt(mPieceA, 0.25f), 25.0f);
  EXPECT_FLOAT_EQ(StepAt(mPieceA, 0.5f), 50.0f);
}

TEST_F(VehicleDistanceTest, BackwardsAddsNothingAndGroundIsCountedAgain) {
  StepAt(mPieceA, 0.5f);
  // The total stands still while the reference V follows the racer back, so the next step adds
  // 0.25 x 100 = 25.
  EXPECT_FLOAT_EQ(StepAt(mPieceA, 0.05f), 50.0f);
  EXPECT_FLOAT_EQ(StepAt(mPieceA, 0.3f), 75.0f);
}

TEST_F(VehicleDistanceTest, WrapOnTheSamePieceAddsTheShortWay) {
  StepAt(mPieceA, 0.95f);
  // A drop of 0.9 is read as crossing the seam forwards, 0.1 of the piece, while the drop of 0.45
  // in the test above counts as backing up.
  EXPECT_NEAR(StepAt(mPieceA, 0.05f), 95.0f + 10.0f, 1e-3f);
}

TEST_F(VehicleDistanceTest, ChangingPieceAddsTheRestOfTheOldAndTheVOfTheNew) {
  StepAt(mPieceA, 0.98f);
  // 2 is what was left of the old piece; 4 is 0.01 of the new one's 400.
  EXPECT_NEAR(StepAt(mPieceB, 0.01f), 98.0f + 2.0f + 4.0f, 1e-3f);
  EXPECT_NEAR(StepAt(mPieceB, 0.5f), 100.0f + 200.0f, 1e-3f);
}

TEST_F(VehicleDistanceTest, NoPieceUnderTheRacerKeepsEverything) {
  StepAt(mPieceA, 0.4f);
  // The V of 0.9 is ignored with no piece to measure it on.
  EXPECT_FLOAT_EQ(StepAt(nullptr, 0.9f), 40.0f);
  EXPECT_FLOAT_EQ(StepAt(mPieceA, 0.5f), 50.0f);  // the reference V did not move either
}

}  // namespace
}  // namespace frostwake
