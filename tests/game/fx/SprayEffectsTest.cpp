#include <gtest/gtest.h>

#include "engine/render/PointBuffer.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/fx/SprayEffects.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// The shipped splash, played for a racer dropping into the sea.
class SprayEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    fw::GameObject::Create("Ocean")->transform().SetPosition({0, 2, 0});
    spray = fw::GameObject::Create("Race")->AddComponent<SprayEffects>();
    racer = fw::GameObject::Create("Racer")->AddComponent<Vehicle>();
    racer->transform().SetPosition({10, 8, 0});
    Frames(2);
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }

  fw::World world;
  fw::GameLoop loop{world};
  SprayEffects* spray = nullptr;
  Vehicle* racer = nullptr;
};

TEST_F(SprayEffectsTest, ARacerFallingIntoTheSeaThrowsUpOneSplashThatPlaysOnce) {
  racer->transform().SetPosition({10, 1, 0});
  Frames(1);
  ASSERT_EQ(spray->activeSplashes(), 1);
  EXPECT_GT(spray->points().size(), 0);
  // Under water it makes no more; two seconds later the splash is over and nothing is drawn.
  Frames(20);
  EXPECT_EQ(spray->activeSplashes(), 1);
  Frames(50);
  EXPECT_EQ(spray->activeSplashes(), 0);
  EXPECT_EQ(spray->points().size(), 0);
  EXPECT_FALSE(spray->isWakePlaying());  // a computer racer has no wake
}

TEST_F(SprayEffectsTest, ASplashStartedAgainPlaysItsWholeLength) {
  spray->Splash({0, 2, 0});
  Frames(70);
  ASSERT_EQ(spray->activeSplashes(), 0);
  for (int i = 0; i < SprayEffects::kMaxSplashes + 1; ++i) spray->Splash({static_cast<float>(i), 2, 0});
  Frames(5);
  EXPECT_EQ(spray->activeSplashes(), SprayEffects::kMaxSplashes);  // the oldest made room
  Frames(30);
  EXPECT_EQ(spray->activeSplashes(), SprayEffects::kMaxSplashes);
}

}  // namespace
}  // namespace frostwake
