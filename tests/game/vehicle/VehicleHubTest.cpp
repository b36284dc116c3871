/*
 * Checks the vehicle hub alone: events reach their subscribers in the order they were added, and
 * requests pass a reference that answerers may change or leave as it was.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
namespace {

class VehicleHubTest : public ::testing::Test {
 protected:
  VehicleHubTest() { fw::World::SetCurrent(&mWorld); }
  ~VehicleHubTest() override { fw::World::SetCurrent(nullptr); }
  fw::World mWorld;
};

TEST_F(VehicleHubTest, RequestsWithoutAnswerersKeepThePresetValue) {
  auto* go = fw::GameObject::Create("Racer");
  auto* hub = go->AddComponent<Vehicle>();
  bool isDead = false;
  hub->RequestIsDead(isDead);
  EXPECT_FALSE(isDead);
  // A request returns nothing, so the caller's preset is the answer when nobody responds; a caller
  // must set a sensible default first.
  float distance = 12.0f;
  hub->RequestDistance(distance);
  EXPECT_EQ(distance, 12.0f);
  VehiclePhysics::GroundInfo* info = nullptr;
  hub->RequestGroundInfo(info);
  EXPECT_EQ(info, nullptr);
  hub->FireDeath(fw::Vector3(1, 2, 3));  // no subscribers: nothing happens
}

TEST_F(VehicleHubTest, EventsReachSubscribersInOrderAndAnswerersChain) {
  auto* go = fw::GameObject::Create("Racer");
  auto* hub = go->AddComponent<Vehicle>();
  std::vector<int> calls;
  hub->HandleTurn.Add(hub, [&](float v) { calls.push_back(static_cast<int>(v * 10)); });
  // Handlers can be added with or without an owner, and both kinds share one order: 5 comes before
  // 50.
  hub->HandleTurn.Add([&](float v) { calls.push_back(static_cast<int>(v * 100)); });
  hub->FireTurn(0.5f);
  EXPECT_EQ(calls, (std::vector<int>{5, 50}));

  hub->HandleDistanceRequest.Add([](float& d) { d += 1.0f; });
  hub->HandleDistanceRequest.Add([](float& d) { d *= 3.0f; });
  // Each answerer works on what the one before it left: (1 + 1) x 3 = 6. The other order would
  // give 4.
  float d = 1.0f;
  hub->RequestDistance(d);
  EXPECT_EQ(d, 6.0f);
}

}  // namespace
}  // namespace frostwake
