#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/hud/PlayerHudGateMarker.h"
#include "game/vehicle/Gate.h"
#include "support/EngineState.h"

namespace frostwake::testing {
namespace {

using fw::Vector3;
using Edge = PlayerHudGateMarker::Edge;

constexpr float kNear = PlayerHudGateMarker::kEdgeMargin, kFar = 1.0f - PlayerHudGateMarker::kEdgeMargin;

TEST(PlayerHudGateMarkerPlaceTest, HiddenOnScreenAndAtTheEdgeTowardsTheGateOtherwise) {
  struct Case {
    Vector3 viewport;
    bool shown;
    Edge edge;
    float x, y;
  } cases[] = {
      {{0.5f, 0.5f, 80.0f}, false, Edge::kBottom, 0, 0},   // dead ahead
      {{0.98f, 0.1f, 80.0f}, false, Edge::kBottom, 0, 0},  // in a corner, still on screen
      {{1.6f, 0.5f, 50.0f}, true, Edge::kRight, kFar, 0.5f},
      {{-0.8f, 0.5f, 50.0f}, true, Edge::kLeft, kNear, 0.5f},
      {{0.5f, 1.9f, 50.0f}, true, Edge::kTop, 0.5f, kFar},
      // Behind the camera the projection is mirrored: a point "left" is really to the right.
      {{0.2f, 0.5f, -10.0f}, true, Edge::kRight, kFar, 0.5f},
      // Straight behind points down.
      {{0.5f, 0.5f, -10.0f}, true, Edge::kBottom, 0.5f, kNear},
  };
  for (const Case& c : cases) {
    auto place = PlayerHudGateMarker::Place(c.viewport);
    SCOPED_TRACE(::testing::Message() << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z);
    EXPECT_EQ(place.mIsShown, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(place.mEdge, c.edge);
    EXPECT_NEAR(place.mAnchor.x, c.x, 1e-5f);
    EXPECT_NEAR(place.mAnchor.y, c.y, 1e-5f);
  }
}

// Across the water the gate is to the right, but the track bends left first: the arrow follows the way.
TEST(PlayerHudGateMarkerPlaceTest, TowardsTheWayNotTheStraightLine) {
  struct Case {
    Vector3 gate, way;
    bool shown;
    Edge edge;
  } cases[] = {
      {{1.8f, 0.5f, 60.0f}, {0.2f, 0.55f, 25.0f}, true, Edge::kLeft},     // way on screen, to the left
      {{1.8f, 0.5f, 60.0f}, {-0.5f, 0.5f, 25.0f}, true, Edge::kLeft},     // way off screen, to the left
      {{0.5f, 1.7f, 60.0f}, {0.5f, 0.5f, 25.0f}, true, Edge::kTop},       // way dead ahead: up the screen
      {{1.8f, 0.5f, -60.0f}, {0.5f, 0.5f, -5.0f}, true, Edge::kBottom},   // both behind: down
      {{0.6f, 0.5f, 60.0f}, {-0.5f, 0.5f, 25.0f}, false, Edge::kBottom},  // the gate itself in sight
  };
  for (const Case& c : cases) {
    auto place = PlayerHudGateMarker::PlaceTowards(c.gate, c.way);
    SCOPED_TRACE(::testing::Message() << c.way.x << ", " << c.way.y << ", " << c.way.z);
    EXPECT_EQ(place.mIsShown, c.shown);
    if (c.shown) {
      EXPECT_EQ(place.mEdge, c.edge);
    }
  }
  // With the way and the gate the same, it is the plain placement.
  const Vector3 right{1.6f, 0.5f, 50.0f};
  EXPECT_EQ(PlayerHudGateMarker::PlaceTowards(right, right).mEdge, PlayerHudGateMarker::Place(right).mEdge);
}

TEST(PlayerHudGateMarkerPlaceTest, DiagonalLandsOnTheInsetFrameOnTheLineFromTheMiddle) {
  // Far up and to the right: the anchor lies on the inset frame, on the line from the middle.
  auto place = PlayerHudGateMarker::Place({2.5f, 1.5f, 30.0f});
  ASSERT_TRUE(place.mIsShown);
  EXPECT_NEAR(place.mAnchor.x, kFar, 1e-5f);
  EXPECT_GT(place.mAnchor.y, 0.5f);
  EXPECT_LE(place.mAnchor.y, kFar);
  EXPECT_NEAR((place.mAnchor.y - 0.5f) / (place.mAnchor.x - 0.5f), 1.0f / 2.0f, 1e-4f);
  EXPECT_EQ(place.mEdge, Edge::kRight);
  // The arrow names the side the marker sits on.
  auto top = PlayerHudGateMarker::Place({1.2f, 1.5f, 30.0f});
  EXPECT_EQ(top.mEdge, Edge::kTop);
  EXPECT_NEAR(top.mAnchor.y, kFar, 1e-5f);
}

class PlayerHudGateMarkerNextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    racer = fw::GameObject::Create("Racer");
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  fw::GameObject* GateAt(const Vector3& inAt) {
    fw::GameObject* gate = fw::GameObject::Create("Gate");
    gate->transform().SetPosition(inAt);
    gate->AddComponent<Gate>();
    return gate;
  }
  fw::World world;
  fw::GameObject* racer = nullptr;
};

TEST_F(PlayerHudGateMarkerNextTest, NearestGateStillAheadOtherThanTheOneJustPassed) {
  GateAt({0.0f, 0.0f, -20.0f});                          // passed
  fw::GameObject* justHit = GateAt({0.0f, 0.0f, 0.5f});  // the racer is in its opening
  fw::GameObject* next = GateAt({30.0f, 0.0f, 60.0f});   // off to the side, ahead
  GateAt({0.0f, 0.0f, 200.0f});                          // further on
  const fw::Transform* found = PlayerHudGateMarker::NextGate(racer->transform(), justHit->GetInstanceID());
  EXPECT_EQ(found, &next->transform());
  // Not yet judged, the gate under the racer is still the one to ride for.
  EXPECT_EQ(PlayerHudGateMarker::NextGate(racer->transform(), 0), &justHit->transform());
}

TEST_F(PlayerHudGateMarkerNextTest, NoGateAheadGivesNone) {
  GateAt({0.0f, 0.0f, -20.0f});
  EXPECT_EQ(PlayerHudGateMarker::NextGate(racer->transform(), 0), nullptr);
}

}  // namespace
}  // namespace frostwake::testing
