#include <gtest/gtest.h>

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewing.h"
#include "engine/scene/World.h"
#include "game/player/PlayerCameraSight.h"
#include "support/EngineState.h"

namespace frostwake::testing {
namespace {

using fw::Vector3;

// Where the camera is at the moment the frame is drawn: it looks through the camera as a renderer would.
struct DrawProbe : fw::Subsystem {
  std::optional<fw::Viewing::Viewer> viewer{std::in_place};
  fw::Transform* camera = nullptr;
  Vector3 drawnAt;
  void OnRender() override { drawnAt = camera->position(); }
};

// A rig at the origin facing +z, its camera 3 up and 7 back; a wall can stand 4 behind the racer.
class PlayerCameraSightTest : public ::testing::Test {
 protected:
  const Vector3 kOffset{0.0f, 3.0f, -7.0f};

  void SetUp() override {
    testsupport::ResetEngineState();
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&physics);
    loop.AddSubsystem(&probe);
    fw::World::BuildScope scope(world);
    rig = fw::GameObject::Create("Rig");
    view = fw::GameObject::Create("Camera", rig);
    view->transform().SetLocalPosition(kOffset);
    sight = rig->AddComponent<PlayerCameraSight>();
    probe.camera = &view->transform();
  }
  void TearDown() override {
    loop.Shutdown();
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(nullptr);
  }

  fw::GameObject* Wall(int inLayer) {
    fw::GameObject* wall = fw::GameObject::Create("Wall");
    wall->SetLayer(inLayer);
    wall->transform().SetPosition({0.0f, 0.0f, -4.0f});
    wall->AddComponent<fw::BoxCollider>(Vector3(20.0f, 20.0f, 0.5f));
    return wall;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::PhysicsWorld physics;
  DrawProbe probe;
  fw::GameObject* rig = nullptr;
  fw::GameObject* view = nullptr;
  PlayerCameraSight* sight = nullptr;
};

TEST_F(PlayerCameraSightTest, ClearViewDrawsFromTheTemplatesPlace) {
  Frames(3);
  EXPECT_EQ(probe.drawnAt, kOffset);
  EXPECT_EQ(sight->mReach, 1.0f);
}

TEST_F(PlayerCameraSightTest, WallBetweenPullsTheCameraInFrontOfItAtOnceAndOnlyForTheDrawing) {
  Wall(fw::Layers::kGround);
  Frames(1);
  // Drawn on the racer's side of the wall (its near face at z = -3.75), on the line to the racer.
  EXPECT_GT(probe.drawnAt.z, -3.75f);
  EXPECT_LT(probe.drawnAt.z, -1.0f);
  const Vector3 pivot{0.0f, PlayerCameraSight::kPivotHeight, 0.0f};
  const Vector3 along = (probe.drawnAt - pivot).normalized();
  EXPECT_NEAR(Vector3::Dot(along, (kOffset - pivot).normalized()), 1.0f, 1e-4f);
  // The follow and the shake find the camera where the template put it.
  EXPECT_EQ(view->transform().localPosition(), kOffset);
}

TEST_F(PlayerCameraSightTest, WithNobodyLookingTheWallCostsNothingAndIsFoundOnceSomeoneDoes) {
  probe.viewer.reset();
  Wall(fw::Layers::kGround);
  Frames(2);
  EXPECT_EQ(probe.drawnAt, kOffset);
  EXPECT_EQ(sight->mReach, 1.0f);
  probe.viewer.emplace();
  Frames(1);
  EXPECT_GT(probe.drawnAt.z, -3.75f);
}

TEST_F(PlayerCameraSightTest, OnceClearTheCameraEasesBackOutToItsPlace) {
  fw::GameObject* wall = Wall(fw::Layers::kIce);
  Frames(2);
  const float blocked = sight->mReach;
  ASSERT_LT(blocked, 0.6f);
  wall->SetActive(false);
  Frames(1);
  // Out gently: a step, not a jump.
  EXPECT_GT(sight->mReach, blocked);
  EXPECT_LT(sight->mReach, 0.9f);
  float last = sight->mReach;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_GE(sight->mReach, last);
    last = sight->mReach;
  }
  Frames(60);
  EXPECT_EQ(sight->mReach, 1.0f);
  EXPECT_EQ(probe.drawnAt, kOffset);
}

TEST_F(PlayerCameraSightTest, RacersAndOtherLayersNeverBlockTheView) {
  Wall(fw::Layers::kVehicle);
  Wall(fw::Layers::kDefault);
  Frames(2);
  EXPECT_EQ(probe.drawnAt, kOffset);
}

TEST_F(PlayerCameraSightTest, FollowsTheRigsTurnAndStillFindsTheWall) {
  // The rig turned half round: its camera is now on the +z side, where this wall stands.
  rig->transform().SetRotation(fw::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  fw::GameObject* wall = Wall(fw::Layers::kGround);
  wall->transform().SetPosition({0.0f, 0.0f, 4.0f});
  Frames(1);
  EXPECT_LT(probe.drawnAt.z, 3.75f);
  EXPECT_GT(probe.drawnAt.z, 1.0f);
}

}  // namespace
}  // namespace frostwake::testing
