/*
 * Tests how a racer's steering turns a target point into turn input: the raw input for an angle,
 * its smoothing and clamping, and the sideways target used along a path. The fixture puts a
 * Vehicle and its steering on one object and answers the vehicle's turn-limit request from a
 * field, so a test changes the limit by writing maxTurn. Input that gets through comes back by
 * HandleTurn, where the last value and a count are kept. The racer stays at its starting
 * transform, so expected angles are measured from +z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/VehicleAISteering.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"

using namespace frostwake;
using fw::Vector3;

namespace {

class SteeringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    racer = fw::GameObject::Create("Racer");
    vehicle = racer->AddComponent<Vehicle>();
    steering = racer->AddComponent<VehicleAISteering>();
    vehicle->HandleMaxTurnAngleRequest.Add(racer, [this](float& m) { m = maxTurn; });
    vehicle->HandleTurn.Add(racer, [this](float t) {
      lastTurn = t;
      ++turns;
    });
  }
  void TearDown() override { fw::World::SetCurrent(nullptr); }
  // Positive degrees lie to the right of +z: x takes the sine and z the cosine, so Ahead(90) is
  // about (10, 0, 0).
  Vector3 Ahead(float degrees, float distance = 10) {
    float r = degrees * fw::Mathf::Deg2Rad;
    return {std::sin(r) * distance, 0, std::cos(r) * distance};
  }
  fw::World world;
  fw::GameObject* racer;
  Vehicle* vehicle;
  VehicleAISteering* steering;
  float maxTurn = 50;
  float lastTurn = 0;
  int turns = 0;
};

}  // namespace

TEST_F(SteeringTest, WantedInputTurnsTheWholeAngleInOnePhysicsStep) {
  const fw::Transform& t = racer->transform();
  // At 50 degrees a second an input of 1 turns 1 degree in a 0.02 s step, so 10 degrees needs 10.
  // This raw value is not clamped.
  EXPECT_NEAR(VehicleAISteering::WantedInput(t, Ahead(10), 50), 10.0f, 1e-3f);
  EXPECT_NEAR(VehicleAISteering::WantedInput(t, Ahead(-10), 50), -10.0f, 1e-3f);
  EXPECT_NEAR(VehicleAISteering::WantedInput(t, Ahead(0), 50), 0.0f, 1e-3f);
  // Straight behind counts as a right turn.
  EXPECT_NEAR(VehicleAISteering::WantedInput(t, {0, 0, -10}, 50), 180.0f / 50 / 0.02f, 1e-2f);
  // The height of the target does not matter.
  EXPECT_NEAR(VehicleAISteering::WantedInput(t, Ahead(10) + Vector3(0, 50, 0), 50), 10.0f, 1e-3f);
}

TEST_F(SteeringTest, InputIsSmoothedClampedAndOnlySentOnTheGround) {
  fw::TimeControl::SetDeltaTime(1.0f / 30.0f);
  steering->Turn(Ahead(10));
  EXPECT_EQ(turns, 0);                          // not grounded yet: computed but not sent
  EXPECT_FLOAT_EQ(steering->mLastInput, 1.0f);  // 0 + (10 - 0) * 0.25, clamped
  vehicle->FireIsGrounded(true);
  // Replaces the 1 left by the first call: a quarter of the way from 0.8 to 0 is 0.6.
  steering->mLastInput = 0.8f;
  steering->TurnForward();
  EXPECT_EQ(turns, 1);
  EXPECT_NEAR(lastTurn, 0.6f, 1e-5f);  // decays towards 0 at 7.5 a second
  maxTurn = 0;
  steering->TurnForward();
  EXPECT_EQ(turns, 1);  // no turn rate known: nothing sent
}

TEST_F(SteeringTest, SidewaysTargetMovesAtMostSpeedTimesFrameAndRestartsOnANewLine) {
  fw::TimeControl::SetDeltaTime(0.1f);
  VehicleAIPath::Info info;
  info.mCenterPos = {0, 0, 30};
  info.mLeftDir = Vector3::left();
  info.mRightDir = Vector3::right();
  info.mTrackLineGroupID = 7;
  // Offsets are signed, right positive: the racer starts at +2 and the goal is -3. Speed 5 over a
  // 0.1 s frame allows 0.5 a call.
  VehicleAIPath::Position current(true, 2.0f, {2, 0, 30}), goal(false, 3.0f, {-3, 0, 30});
  steering->TurnOnPath(info, current, goal, 5);
  EXPECT_NEAR(steering->mLastOffset, 1.5f, 1e-5f);  // restarted at +2, moved 0.5 left
  steering->TurnOnPath(info, current, goal, 5);
  EXPECT_NEAR(steering->mLastOffset, 1.0f, 1e-5f);
  EXPECT_NEAR(steering->mTurnPos.x, 1.0f, 1e-5f);
  info.mTrackLineIndex = 1;  // another line: the target restarts where the racer is
  // Restarts at -1 and moves 0.5 left; carrying on from 1.0 would have given 0.5.
  steering->TurnOnPath(info, VehicleAIPath::Position(false, 1.0f, {}), goal, 5);
  EXPECT_NEAR(steering->mLastOffset, -1.5f, 1e-5f);
}
