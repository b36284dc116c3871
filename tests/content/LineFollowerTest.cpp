// Where the line follower aims: the line's middle a little ahead, and, when it looks further through a
// tight bend, a point further along that takes the bend on a shorter path; gentle bends and a line that
// climbs away (a loop) are traced as before; a driver who runs wide aims out towards a bend's outer edge.
#include <gtest/gtest.h>

#include <cmath>

#include "content/LineFollower.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehiclePhysics.h"

namespace frostwake {
namespace {

class LineFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::World::SetCurrent(&world); }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  // A racer at the origin facing +z, on a piece whose line bends right with inRadius, starting under the
  // racer, and rises inClimb for every unit along it.
  Vehicle* RacerOnBend(float inRadius, float inClimb) {
    fw::GameObject* piece = fw::GameObject::Create("Piece");
    Track* track = piece->AddComponent<Track>();
    track->HandleTrackLineInfoRequest.Add(track, [inRadius, inClimb](TrackLine::Info& info) {
      const float s = info.mInOffsetDistance, a = s / inRadius;
      info.mIsFound = true;
      info.mOutCenter = fw::Vector3(inRadius - inRadius * std::cos(a), inClimb * s, inRadius * std::sin(a));
      const fw::Vector3 inwards = (fw::Vector3(inRadius, inClimb * s, 0) - info.mOutCenter).normalized();
      info.mOutRight = info.mOutCenter + inwards * 10.0f;
      info.mOutLeft = info.mOutCenter - inwards * 10.0f;
    });
    ground.mIsGrounded = true;
    ground.mTrack = track;
    fw::GameObject* racer = fw::GameObject::Create("Racer");
    Vehicle* vehicle = racer->AddComponent<Vehicle>();
    vehicle->HandleGroundInfoRequest.Add(vehicle, [this](VehiclePhysics::GroundInfo*& g) { g = &ground; });
    return vehicle;
  }
  fw::World world;
  VehiclePhysics::GroundInfo ground;
};

TEST_F(LineFollowerTest, LooksFurtherOnlyThroughTightLevelBends) {
  struct Case {
    const char* name;
    float radius, climb;
    bool cuts;
  };
  const Case cases[] = {
      {"a gentle bend, as on the ovals", 2000.0f, 0.0f, false},
      {"a tight bend", 300.0f, 0.0f, true},
      {"a tight bend climbing up a loop", 300.0f, 0.5f, false},
  };
  for (const Case& c : cases) {
    Vehicle* racer = RacerOnBend(c.radius, c.climb);
    LineFollower near, far;
    far.mFarLookAhead = 240.0f;
    const float nearTurn = near.Steer(*racer), farTurn = far.Steer(*racer);
    EXPECT_GT(nearTurn, 0.0f) << c.name;  // the bend goes right
    if (c.cuts)
      EXPECT_GT(farTurn, 2.0f * nearTurn) << c.name;
    else
      EXPECT_EQ(farTurn, nearTurn) << c.name;
    world.DestroyAll();
  }
}

// The line bends right, so its outer edge is on the left: running wide aims left of where the middle
// is aimed at, and only in a bend.
TEST_F(LineFollowerTest, RunsWideTowardsTheOuterEdgeOnlyInABend) {
  struct Case {
    const char* name;
    float radius;
    bool swingsOut;
  };
  const Case cases[] = {
      {"a straight", 1.0e7f, false},
      {"a gentle bend", 2000.0f, true},
      {"a tight bend", 300.0f, true},
  };
  for (const Case& c : cases) {
    Vehicle* racer = RacerOnBend(c.radius, 0.0f);
    LineFollower middle, wide;
    wide.mWideShare = 1.0f;
    const float middleTurn = middle.Steer(*racer), wideTurn = wide.Steer(*racer);
    if (c.swingsOut)
      EXPECT_LT(wideTurn, middleTurn - 0.02f) << c.name;
    else
      EXPECT_EQ(wideTurn, middleTurn) << c.name;
    world.DestroyAll();
  }
}

}  // namespace
}  // namespace frostwake
