#include <gtest/gtest.h>

#include "engine/scene/Animator.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

namespace fw {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    World::SetCurrent(&world);
    GameObject* root = GameObject::Create("Ski");
    arm = GameObject::Create("Arm", GameObject::Create("Body", root));
    animator = root->AddComponent<Animator>();
    AnimationClip turn;
    turn.name = "Turn";
    turn.length = 2.0f;
    turn.tracks.push_back({"Body/Arm",
                           true,
                           true,
                           {{1.0f, Vector3(0, 2, 0), Quaternion::Euler(0, 0, -40)},
                            {0.0f, Vector3(0, 0, 0), Quaternion::Euler(0, 0, 40)},
                            {0.5f, Vector3(0, 1, 0), Quaternion::identity()}}});
    turn.tracks.push_back({"Missing/Part", false, true, {{0.0f, {}, Quaternion::identity()}}});
    animator->AddState(turn);
  }
  void TearDown() override {
    world.DestroyAll();
    World::SetCurrent(nullptr);
  }
  World world;
  GameLoop loop{world};
  GameObject* arm = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PosesByNormalizedTimeBlendingNeighbouringKeys) {
  struct Case {
    float t;
    float y;
    float roll;
  };
  for (const Case& c :
       {Case{0.0f, 0.0f, 40.0f}, Case{0.25f, 0.5f, 20.0f}, Case{0.5f, 1.0f, 0.0f}, Case{0.75f, 1.5f, -20.0f},
        Case{1.0f, 2.0f, -40.0f}, Case{1.5f, 2.0f, -40.0f}, Case{-1.0f, 0.0f, 40.0f}}) {
    SCOPED_TRACE(c.t);
    animator->Play("Turn", 0, c.t);
    EXPECT_NEAR(arm->transform().localPosition().y, c.y, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(arm->transform().localRotation(), Quaternion::Euler(0, 0, c.roll)), 0.0f, 0.05f);
  }
  EXPECT_EQ(animator->currentState(), "Turn");
}

TEST_F(AnimatorTest, PlaysAtItsSpeedOrStaysWhereItWasPosed) {
  animator->speed = 0.0f;
  animator->Play("Turn", 0, 0.25f);
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f) << "scrubbed, never played";
  animator->speed = 1.0f;
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-3f) << "one second of a two-second clip";
  EXPECT_NEAR(arm->transform().localPosition().y, 1.5f, 1e-2f);

  LogCapture::Clear();
  animator->Play("Wave");
  EXPECT_TRUE(LogCapture::Contains("Animator: no state Wave"));
  EXPECT_EQ(animator->currentState(), "Turn");
}

}  // namespace
}  // namespace fw
