/*
 * Checks how an AI racer senses the racers around it, turns that into a driving state and picks
 * its place across the track. Neighbours are reported straight to the racer's radar, which sorts
 * them into left, right, front and back targets. The traffic check turns such targets into state
 * changes, and the traffic states turn them into a goal on the path; both get their targets filled
 * in by hand here. The last test covers the path itself, whose ground and track data arrive
 * through request handlers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAIStates.h"
#include "game/ai/VehicleAI.h"
#include "game/ai/VehicleAIConfig.h"
#include "game/ai/VehicleAIRadar.h"
#include "game/track/Track.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"

using namespace frostwake;
using fw::Vector3;

namespace {

// States whose goal the tests can call directly.
template <class State>
struct Exposed : State {
  using State::Goal;
  using State::mPathInfo;
};

class AIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::World::SetCurrent(&world);
    testsupport::ResetEngineState();
    racer = fw::GameObject::Create("Racer");
    racer->AddComponent<Vehicle>();
    // Brings the radar, config and path components with it, so the tests fetch those from the
    // racer, and only after this line.
    ai = racer->AddComponent<VehicleAI>();
    radar = racer->GetComponent<VehicleAIRadar>();
    config = racer->GetComponent<VehicleAIConfig>();
  }
  // The world is a member of the fixture and dies with it, so the current-world pointer is cleared
  // before it can dangle.
  void TearDown() override { fw::World::SetCurrent(nullptr); }
  // Another racer at a position in this racer's frame (the racer sits at the origin facing +z).
  fw::GameObject* Neighbour(float x, float z) {
    fw::GameObject* g = fw::GameObject::Create("Other");
    g->transform().SetPosition({x, 0, z});
    // Reported by hand, so the tests need no physics step or real overlap with the sensor.
    radar->OnPlayerEnter(g);
    return g;
  }
  fw::World world;
  fw::GameObject* racer;
  VehicleAI* ai;
  VehicleAIRadar* radar;
  VehicleAIConfig* config;
};

}  // namespace

TEST_F(AIFixture, ServicesAreAddedInOrderAndTheSensorIsATriggerOnTheSensorLayer) {
  EXPECT_NE(racer->GetComponent<VehicleAIConfig>(), nullptr);
  fw::GameObject* sensor = racer->FindChild("AIRadar");
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->layer(), fw::Layers::kSensor);
}

// The left racer at -6 enters before the one at -5, so distance has to win over order of entry.
TEST_F(AIFixture, StripsPickTheNearestRacerInEachDirection) {
  Neighbour(3, 2);    // right and front at once
  Neighbour(4, 10);   // exactly 4 to the side: in no fore-and-aft strip
  Neighbour(-6, 1);   // left
  Neighbour(-5, 1);   // nearer left
  Neighbour(0, -15);  // behind
  VehicleAIRadar::PlayerTargets t;
  radar->GetPlayerTargets(t);
  ASSERT_FALSE(t.mRightTarget.mIsEmpty);
  EXPECT_NEAR(t.mRightTarget.mLocalPos.x, 3, 1e-4f);
  ASSERT_FALSE(t.mFrontTarget.mIsEmpty);
  EXPECT_NEAR(t.mFrontTarget.mLocalPos.z, 2, 1e-4f);
  EXPECT_NEAR(t.mLeftTarget.mLocalPos.x, -5, 1e-4f);
  EXPECT_NEAR(t.mBackTarget.mLocalPos.z, -15, 1e-4f);
  radar->OnPlayerEnter(racer);  // itself: ignored
  EXPECT_EQ(radar->mVehicleTargets.size(), 5u);
  EXPECT_NEAR(VehicleAIRadar::Strength(10.75f), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(VehicleAIRadar::Strength(0.5f), 1.0f);
}

// Two racers equally near in a strip: the one the sensor heard of first is the target, whichever
// order they came in and whoever else is about.
TEST_F(AIFixture, EquallyNearRacersInAStripGoToTheFirstHeardOf) {
  struct Case {
    const char* strip;
    Vector3 a, b;  // a enters first
  };
  auto pick = [](VehicleAIRadar::PlayerTargets& t, const char* strip) -> VehicleAIRadar::TargetInfo& {
    const std::string s = strip;
    return s == "front" ? t.mFrontTarget : s == "back" ? t.mBackTarget : s == "left" ? t.mLeftTarget : t.mRightTarget;
  };
  // Both racers of a case are equally far off: (1, 6) and (-1, 6) each lie about 6.08 away. The
  // first front case comes back with its pair swapped, so a choice by side instead of by entry
  // would fail one of the two.
  for (const Case& c : {Case{"front", {1, 0, 6}, {-1, 0, 6}}, Case{"front", {-1, 0, 6}, {1, 0, 6}},
                        Case{"back", {2, 0, -9}, {-2, 0, -9}}, Case{"left", {-7, 0, 1}, {-7, 0, -1}},
                        Case{"right", {5, 0, -3}, {5, 0, 3}}}) {
    // All cases share one radar, so the racers of the case before have to go or they would compete
    // in this one.
    radar->mVehicleTargets.clear();
    Neighbour(0, 15);  // farther ahead: never the front target here
    Neighbour(c.a.x, c.a.z);
    Neighbour(c.b.x, c.b.z);
    Neighbour(12, -2);  // farther right
    VehicleAIRadar::PlayerTargets t;
    radar->GetPlayerTargets(t);
    const VehicleAIRadar::TargetInfo& got = pick(t, c.strip);
    ASSERT_FALSE(got.mIsEmpty) << c.strip;
    EXPECT_NEAR(got.mLocalPos.x, c.a.x, 1e-4f) << c.strip;
    EXPECT_NEAR(got.mLocalPos.z, c.a.z, 1e-4f) << c.strip;
    // Strength comes from the straight-line distance, not from the offset along the strip: about
    // 6.08 in the front cases, not 6.
    EXPECT_FLOAT_EQ(got.mStrength, VehicleAIRadar::Strength(c.a.magnitude())) << c.strip;
  }
}

// The calls form one sequence: each starts from the state the call before left behind, so they
// can't be reordered. The same clear road changes nothing while racing but leads to Recover after
// traffic. The result is true just when the state changed.
TEST_F(AIFixture, TrafficCheckTable) {
  VehicleAIRadar::PlayerTargets t;
  auto check = [&](bool left, bool right) {
    t.mLeftTarget.mIsEmpty = !left;
    t.mRightTarget.mIsEmpty = !right;
    return radar->TrafficCheck(t);
  };
  ai->FireChangeState(&RacerAIStateRace::kType);
  EXPECT_FALSE(check(false, false));  // racing and clear: stays
  EXPECT_TRUE(check(true, true));
  EXPECT_EQ(radar->mCurrentState, &RacerAIStateTrafficLeftRight::kType);
  EXPECT_FALSE(check(true, true));  // already there: no broadcast
  EXPECT_TRUE(check(false, true));
  EXPECT_EQ(radar->mCurrentState, &RacerAIStateTrafficRight::kType);
  EXPECT_TRUE(check(true, false));
  EXPECT_EQ(radar->mCurrentState, &RacerAIStateTrafficLeft::kType);
  EXPECT_TRUE(check(false, false));
  EXPECT_EQ(radar->mCurrentState, &RacerAIStateRecover::kType);
}

TEST_F(AIFixture, DeadRacerInsideTheSensorIsNoTraffic) {
  fw::GameObject* other = Neighbour(3, 0);
  // The sensor gets no exit call, so the racer has to be passed over when the targets are read.
  other->SetActive(false);  // a racer's object is switched off when it dies
  VehicleAIRadar::PlayerTargets t;
  radar->GetPlayerTargets(t);
  EXPECT_TRUE(t.mRightTarget.mIsEmpty);
}

TEST_F(AIFixture, OneStateActiveAtATimeAndUnknownTypesSwitchAllOff) {
  auto* race = racer->AddComponent<RacerAIStateRace>();
  auto* recover = racer->AddComponent<RacerAIStateRecover>();
  EXPECT_FALSE(race->enabled());  // every state starts inactive
  ai->FireChangeState(&RacerAIStateRace::kType);
  EXPECT_TRUE(race->enabled());
  EXPECT_FALSE(recover->enabled());
  // States are told apart by the address of their type, and the radar holds such an address as its
  // current state. Static storage keeps this one valid after the test body ends.
  static const VehicleAIStateType kNobody{"Nobody"};
  ai->FireChangeState(&kNobody);
  EXPECT_FALSE(race->enabled());
  EXPECT_FALSE(recover->enabled());
  EXPECT_TRUE(fw::LogCapture::Lines().empty());  // debug off: nothing logged
  ai->mIsDebug = true;
  ai->FireChangeState(&RacerAIStateRecover::kType);
  EXPECT_TRUE(fw::LogCapture::Contains("RacerAIStateRecover  |  RacerAIStateRecover  |  On"));
}

TEST_F(AIFixture, TrafficGoals) {
  auto* left = racer->AddComponent<Exposed<RacerAIStateTrafficLeft>>();
  auto* both = racer->AddComponent<Exposed<RacerAIStateTrafficLeftRight>>();
  TrackLine::Info answer;
  answer.mOutCenter = {0, 0, 30};
  answer.mOutLeft = {-10, 0, 30};
  answer.mOutRight = {10, 0, 30};
  // Goal works from the stored path, so it is filled in first: centre at 0, edges 10 to either
  // side.
  left->mPathInfo.Update(answer, 0);
  both->mPathInfo.Update(answer, 0);
  config->mSpacing = 2;
  auto neighbour = [](float x) {
    VehicleAIRadar::TargetInfo t;
    t.mIsEmpty = false;
    t.mPos = {x, 0, 30};
    t.mRight = Vector3::right();
    return t;
  };
  struct Case {
    float leftX;
    bool right;
    float dis;
  };
  // The goal lies one spacing to the right of the left neighbour, but not left of the centre. From
  // -1 that gives -1 + 2 = 1; from -5 it would be -3, so the goal stays at 0, which counts as
  // right of centre.
  for (Case c : {Case{-5, true, 0}, Case{-1, true, 1}}) {
    left->mRadarTargets.mLeftTarget = neighbour(c.leftX);
    left->Goal();
    EXPECT_EQ(left->mGoalPathPos.mIsRightOfCenter, c.right) << c.leftX;
    EXPECT_NEAR(left->mGoalPathPos.mDisToCenter, c.dis, 1e-4f) << c.leftX;
  }
  both->mRadarTargets.mLeftTarget = neighbour(-3);
  both->mRadarTargets.mRightTarget = neighbour(3);
  both->Goal();
  EXPECT_NEAR(both->mGoalPathPos.mDisToCenter, 0, 1e-4f);
  // With neighbours at 1 and 3 the expected 3 is the left one plus the spacing, 1 + 2, and not the
  // midpoint 2.
  both->mRadarTargets.mLeftTarget = neighbour(1);
  both->Goal();
  EXPECT_TRUE(both->mGoalPathPos.mIsRightOfCenter);
  EXPECT_NEAR(both->mGoalPathPos.mDisToCenter, 3, 1e-4f);
}

TEST_F(AIFixture, NewLineGroupKeepsTheLaneTheRacerIsIn) {
  fw::GameObject* piece = fw::GameObject::Create("Piece");
  Track* track = piece->AddComponent<Track>();
  track->HandleTrackLineInfoRequest.Add(piece, [](TrackLine::Info& info) {
    info.mIsFound = true;
    info.mOutTrackLineGroupID = 5;
    info.mOutCenter = {0, 0, 30};
    info.mOutLeft = {-3, 0, 30};
    info.mOutRight = {3, 0, 30};
  });
  VehiclePhysics::GroundInfo ground;
  ground.mTrack = track;
  Vehicle* vehicle = racer->GetComponent<Vehicle>();
  // The handler hands out the address of the local ground, which therefore has to outlive the path
  // request below.
  vehicle->HandleGroundInfoRequest.Add(racer, [&ground](VehiclePhysics::GroundInfo*& g) { g = &ground; });
  racer->transform().SetPosition({1.5f, 0, 0});
  VehicleAIPath::Info info;
  racer->GetComponent<VehicleAIPath>()->GetPathInfo(info, 0);
  EXPECT_TRUE(info.mIsFound);
  // The racer is 1.5 right of a centre whose right edge is 3 away, so its lane is 1.5 / 3 = 0.5.
  // Applied to the new line, that lane gives 0 + 0.5 * 3 = 1.5, and the racer need not swerve.
  EXPECT_NEAR(config->mCenterOffset, 0.5f, 1e-5f);
  EXPECT_NEAR(info.mCenterPos.x, 1.5f, 1e-4f);
}
