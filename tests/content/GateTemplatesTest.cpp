// The carrier's gate as built: a racer-sized sphere riding through it at a given offset touches the
// volume the judging expects there first.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/GateTemplates.h"
#include "content/VehicleTemplates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/ai/GateAI.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/ai/VehicleAI.h"
#include "game/race/GateFollow.h"
#include "game/race/GateRocket.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using Type = ItemTrigger::Type;

// Sits on the rider and notes the type of an ItemTrigger as the rider enters it, so the log's
// order is the order of touching. A collider whose object has no ItemTrigger leaves no entry.
class TriggerLog : public fw::Component {
 public:
  // Borrowed, not owned. It has to be set before the first frame, since OnTriggerEnter writes
  // through it unchecked, and the vector has to outlive this component.
  std::vector<Type>* mLog = nullptr;
  void OnTriggerEnter(fw::Collider* inOther) override {
    if (auto* t = inOther->gameObject()->GetComponent<ItemTrigger>()) mLog->push_back(t->mType);
  }
};

class GateTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world is made current first, so that objects created through the static calls land in
    // this test's world.
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&physics);
    testsupport::ResetEngineState();
    RegisterGateTemplates();
  }
  void TearDown() override {
    world.DestroyAll();
    // The loop holds only a pointer to physics, and physics, declared last, is destroyed before
    // the loop. Taking it out here leaves the loop no dead subsystem.
    loop.RemoveSubsystem(&physics);
    fw::Resources::Clear();
    fw::World::SetCurrent(nullptr);
  }
  // Rides a racer's sphere at 30 units a second straight through a gate at the origin.
  std::vector<Type> RideThrough(float inX) {
    fw::GameObject* gate = fw::Resources::Instantiate(fw::Resources::Load(kGateVisualPath));
    std::vector<Type> log;
    fw::GameObject* rider = fw::GameObject::Create("Rider");
    rider->SetLayer(fw::Layers::kVehicle);
    // Starts 10 units before the gate, at the height a vehicle's collider rides, so only inX
    // changes from ride to ride.
    rider->transform().SetPosition(fw::Vector3(inX, VehicleTuning::kColliderHeight, -10.0f));
    auto* body = rider->AddComponent<fw::Rigidbody>();
    // Without gravity the height stays put, and inX alone decides which volume is met.
    body->SetUseGravity(false);
    body->SetVelocity(fw::Vector3(0, 0, 30));
    rider->AddComponent<fw::SphereCollider>(VehicleTuning::kColliderRadius);
    rider->AddComponent<TriggerLog>()->mLog = &log;
    // 30 frames of 1/30 s at 30 units a second carry the sphere 30 units, from z = -10 to z = 20,
    // about a unit a frame and well past the gate.
    for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
    // The rider goes first, while the log it points to still exists. Both go at once, so the next
    // ride meets only its own gate.
    fw::DestroyImmediate(rider);
    fw::DestroyImmediate(gate);
    return log;
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::PhysicsWorld physics;
};

TEST_F(GateTemplatesTest, TheFirstVolumeTouchedMatchesTheJudgingLines) {
  struct Case {
    float x;
    std::vector<Type> first;  // empty: no volume at all
  };
  // The cases close in on the opening's edge: 1.9 still hits and 2.05 misses on the right. The
  // last one rides a unit beyond the misses' reach and must touch nothing.
  const std::vector<Case> cases = {
      {0.0f, {Type::kGateHit}},        {1.9f, {Type::kGateHit}},
      {-1.95f, {Type::kGateHit}},      {2.05f, {Type::kGateMissRight}},
      {-2.05f, {Type::kGateMissLeft}}, {3.4f, {Type::kGateMissRight}},
      {-20.0f, {Type::kGateMissLeft}}, {GateGeometry::kMissReach + 1.0f, {}},
  };
  for (const Case& c : cases) {
    std::vector<Type> log = RideThrough(c.x);
    if (c.first.empty()) {
      EXPECT_TRUE(log.empty()) << "at " << c.x;
    } else {
      ASSERT_FALSE(log.empty()) << "at " << c.x;
      // Only the first touch is compared, because a sphere near the edge may go on to touch the
      // neighbouring volume too.
      EXPECT_EQ(log.front(), c.first.front()) << "at " << c.x;
    }
  }
}

// The level sizes the opening: Easy's is wider than Normal's, Hard's narrower, and each gate's
// volumes sit where its judging draws its lines.
TEST_F(GateTemplatesTest, TheLevelsOpeningAndItsVolumesAgree) {
  std::vector<float> widths;
  for (Difficulty level : {Difficulty::kEasy, Difficulty::kNormal, Difficulty::kHard}) {
    // Set before the gate is built, and left set through the rides, since RideThrough builds a
    // gate of its own from the same template.
    RacerAIDifficulty::SetCurrent(level);
    fw::GameObject* built = fw::Resources::Instantiate(fw::Resources::Load(kGateVisualPath));
    const float w = built->GetComponent<Gate>()->mOpeningHalfWidth;
    // Destroyed before the rides, or its volumes would stand at the origin beside those of
    // RideThrough's gate.
    fw::DestroyImmediate(built);
    widths.push_back(w);
    // The offsets follow the measured opening: with w = 2 the rides would be at 0, 1.9, -1.9, 2.05
    // and -2.05.
    const std::vector<std::pair<float, Type>> rides = {
        {0.0f, Type::kGateHit},
        {w - 0.1f, Type::kGateHit},
        {-(w - 0.1f), Type::kGateHit},
        {w + 0.05f, Type::kGateMissRight},
        {-(w + 0.05f), Type::kGateMissLeft},
    };
    for (const auto& [x, first] : rides) {
      std::vector<Type> log = RideThrough(x);
      ASSERT_FALSE(log.empty()) << "level " << static_cast<int>(level) << " at " << x;
      EXPECT_EQ(log.front(), first) << "level " << static_cast<int>(level) << " at " << x;
    }
  }
  // The level is static and outlasts this test, so Normal is put back for those that follow.
  RacerAIDifficulty::SetCurrent(Difficulty::kNormal);
  EXPECT_FLOAT_EQ(widths[1], GateGeometry::kOpeningHalfWidth);
  EXPECT_GT(widths[0], widths[1]);
  EXPECT_LT(widths[2], widths[1]);
}

TEST_F(GateTemplatesTest, TheCarrierHoldsItsDrivingAndLoadsItsGate) {
  fw::GameObject* carrier = fw::Resources::Instantiate(fw::Resources::Load(kGateVehiclePath));
  EXPECT_NE(carrier->GetComponent<Vehicle>(), nullptr);
  EXPECT_NE(carrier->GetComponent<VehicleAI>(), nullptr);
  EXPECT_NE(carrier->GetComponent<GateAIStateRace>(), nullptr);           // found its services: added after the hub
  EXPECT_TRUE(carrier->GetComponent<fw::SphereCollider>()->isTrigger());  // the player rides through
  // One frame lets the carrier's components run, after which its gate has to be in the world.
  loop.Frame(1.0f / 30.0f);
  Gate* gate = world.FindObjectOfType<Gate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_NE(gate->GetComponent<GateFollow>(), nullptr);
  EXPECT_NE(gate->GetComponent<GateRocket>(), nullptr);
  // The gate stands at the top of the scene and not under the carrier, so it doesn't inherit the
  // carrier's transform.
  EXPECT_EQ(gate->transform().parent(), nullptr);
  std::vector<Type> volumes;
  for (ItemTrigger* t : gate->gameObject()->GetComponentsInChildren<ItemTrigger>()) volumes.push_back(t->mType);
  // Compares the whole list: one volume of each kind, in this order, and no extra one.
  EXPECT_EQ(volumes, (std::vector<Type>{Type::kGateHit, Type::kGateMissLeft, Type::kGateMissRight}));
}

}  // namespace
}  // namespace frostwake
