// Which gate the autopilot rides for, and which way it turns for it.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/vehicle/Gate.h"

namespace frostwake {
namespace {

class AutopilotGateTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::World::SetCurrent(&world); }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  fw::Transform* MakeGate(const fw::Vector3& inAt, float inYaw = 0.0f) {
    fw::GameObject* g = fw::GameObject::Create("Gate");
    g->transform().SetPositionAndRotation(inAt, fw::Quaternion::Euler(0, inYaw, 0));
    g->AddComponent<Gate>();
    return &g->transform();
  }
  fw::World world;
};

TEST_F(AutopilotGateTest, RidesForTheNearestGateAheadThatRunsItsWay) {
  fw::GameObject* racer = fw::GameObject::Create("Racer");
  const fw::Transform& me = racer->transform();
  EXPECT_EQ(Autopilot::NextGateAhead(me), nullptr);
  MakeGate(fw::Vector3(0, 0, -20));                                // behind: passed
  MakeGate(fw::Vector3(3, 0, 40), 180.0f);                         // the course coming back the other way
  MakeGate(fw::Vector3(0, 0, Autopilot::kGateSightDistance + 5));  // too far to pick out
  MakeGate(fw::Vector3(80, 0, 30));                                // far out to the side
  EXPECT_EQ(Autopilot::NextGateAhead(me), nullptr);
  fw::Transform* far = MakeGate(fw::Vector3(-10, 0, 120));
  EXPECT_EQ(Autopilot::NextGateAhead(me), far);
  fw::Transform* near = MakeGate(fw::Vector3(6, 0, 60));
  EXPECT_EQ(Autopilot::NextGateAhead(me), near);
  // Right of the nose turns right, left turns left, straight ahead not at all.
  EXPECT_GT(Autopilot::SteerForGate(me, *near), 0.0f);
  EXPECT_LT(Autopilot::SteerForGate(me, *far), 0.0f);
  EXPECT_FLOAT_EQ(Autopilot::SteerForGate(me, *MakeGate(fw::Vector3(0, 0, 50))), 0.0f);
}

}  // namespace
}  // namespace frostwake
