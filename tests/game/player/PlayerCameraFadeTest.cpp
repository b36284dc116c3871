#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewing.h"
#include "engine/scene/World.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCameraFade.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVisLoader.h"
#include "support/EngineState.h"

namespace frostwake::testing {
namespace {

using fw::Vector3;

// The player's rig at the origin facing +z with its camera 7 back; other racers whose visuals are a
// body and a ski sharing one material.
class PlayerCameraFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    shared = std::make_shared<fw::Material>(fw::Color(0.8f, 0.2f, 0.2f, 1.0f));
    fw::Resources::AddTemplate("Test/RacerVis", [this](fw::GameObject& root) {
      fw::GameObject::Create("Body", &root)->AddComponent<fw::MeshRenderer>(shared);
      fw::GameObject::Create("Ski", &root)->AddComponent<fw::MeshRenderer>(shared);
    });
    player = Racer({0.0f, 0.0f, 0.0f});
    {
      fw::World::BuildScope scope(world);
      rig = fw::GameObject::Create("Rig");
      fw::GameObject::Create("Camera", rig)->transform().SetLocalPosition({0.0f, 2.0f, -7.0f});
      hub = rig->AddComponent<PlayerCamera>();
      fade = rig->AddComponent<PlayerCameraFade>();
    }
    hub->FireSetVehicle(player);
  }
  void TearDown() override {
    world.DestroyAll();
    fw::Resources::Clear();
    fw::World::SetCurrent(nullptr);
  }

  Vehicle* Racer(const Vector3& inAt) {
    fw::GameObject* racer = fw::GameObject::Create("Racer");
    racer->transform().SetPosition(inAt);
    racer->AddComponent<VehicleVisLoader>("Test/RacerVis");
    return racer->AddComponent<Vehicle>();
  }
  static fw::GameObject* VisualOf(Vehicle* inRacer) { return inRacer->GetComponent<VehicleVisLoader>()->visual(); }
  static fw::Material* BodyMaterial(Vehicle* inRacer) {
    return VisualOf(inRacer)->FindChild("Body")->GetComponent<fw::MeshRenderer>()->sharedMaterial();
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 30.0f + 0.5f); ++i) loop.Frame(1.0f / 30.0f);
  }

  // Someone looks through the camera, as a renderer would.
  std::optional<fw::Viewing::Viewer> viewer{std::in_place};
  fw::World world;
  fw::GameLoop loop{world};
  std::shared_ptr<fw::Material> shared;
  Vehicle* player = nullptr;
  fw::GameObject* rig = nullptr;
  PlayerCamera* hub = nullptr;
  PlayerCameraFade* fade = nullptr;
};

TEST_F(PlayerCameraFadeTest, InTheWayIsBetweenCameraAndPlayerNearTheLine) {
  const Vector3 eye{0.0f, 2.0f, -7.0f}, target{0.0f, 0.9f, 0.0f};
  struct Case {
    Vector3 at;
    bool inTheWay;
  } cases[] = {
      {{0.0f, 1.5f, -3.5f}, true},   // right on the line
      {{1.2f, 1.5f, -3.5f}, true},   // a shoulder across it
      {{3.0f, 1.5f, -2.0f}, false},  // beside it
      {{-2.5f, 1.5f, -5.5f}, true},  // beside it but crowding the camera
      {{0.0f, 0.9f, 4.0f}, false},   // ahead of the player
      {{0.0f, 2.0f, -9.0f}, false},  // behind the camera
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerCameraFade::IsInTheWay(eye, target, c.at), c.inTheWay) << c.at.x << " " << c.at.z;
}

// The camera pulled in close behind the player: a racer near the lens fills the frame even when it is not
// between the two.
TEST_F(PlayerCameraFadeTest, EveryRacerNearTheLensIsInTheWay) {
  const Vector3 eye{0.0f, 2.0f, -2.0f}, target{0.0f, 0.9f, 0.0f};
  struct Case {
    Vector3 at;
    bool inTheWay;
  } cases[] = {
      {{2.5f, 1.5f, 1.0f}, true},    // past the player, beside the lens
      {{-3.0f, 1.5f, 0.5f}, true},   // level with the player, off to the side
      {{1.5f, 2.0f, -2.5f}, true},   // its middle just behind the lens, its nose in view
      {{0.0f, 2.0f, -5.0f}, false},  // well behind the camera
      {{4.0f, 1.5f, 4.0f}, false},   // past the player and clear of the lens
      {{0.0f, 0.9f, 8.0f}, false},   // far ahead
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerCameraFade::IsInTheWay(eye, target, c.at), c.inTheWay) << c.at.x << " " << c.at.z;
}

TEST_F(PlayerCameraFadeTest, WithNobodyLookingNobodyFades) {
  viewer.reset();
  Vehicle* between = Racer({0.0f, 0.0f, -3.5f});
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(fade->AlphaOf(VisualOf(between)), 1.0f);
  EXPECT_EQ(BodyMaterial(between), shared.get());
  viewer.emplace();
  Seconds(0.1f);
  EXPECT_LT(fade->AlphaOf(VisualOf(between)), 1.0f);
}

TEST_F(PlayerCameraFadeTest, RacerInTheWayFadesOnItsOwnAndComesBackSolidOnceClear) {
  Vehicle* between = Racer({0.0f, 0.0f, -3.5f});
  Vehicle* aside = Racer({6.0f, 0.0f, -3.5f});
  Seconds(0.1f);
  // Fading, not gone in a blink.
  const float early = fade->AlphaOf(VisualOf(between));
  EXPECT_LT(early, 1.0f);
  EXPECT_GT(early, PlayerCameraFade::kFadedAlpha);
  Seconds(1.0f);
  fw::Material* faded = BodyMaterial(between);
  EXPECT_NE(faded, shared.get());  // its own copy
  EXPECT_TRUE(faded->transparent);
  EXPECT_FLOAT_EQ(faded->color().a, PlayerCameraFade::kFadedAlpha);
  EXPECT_FLOAT_EQ(faded->color().r, 0.8f);
  // Every mesh of that racer, and nobody else's.
  auto* ski = VisualOf(between)->FindChild("Ski")->GetComponent<fw::MeshRenderer>()->sharedMaterial();
  EXPECT_FLOAT_EQ(ski->color().a, PlayerCameraFade::kFadedAlpha);
  EXPECT_EQ(BodyMaterial(aside), shared.get());
  EXPECT_FALSE(shared->transparent);
  EXPECT_FLOAT_EQ(shared->color().a, 1.0f);
  // The player's own racer sits on the line's end and never fades.
  EXPECT_EQ(BodyMaterial(player), shared.get());

  VisualOf(between)->transform().SetPosition({5.0f, 0.0f, -3.5f});
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(fade->AlphaOf(VisualOf(between)), 1.0f);
  EXPECT_FALSE(faded->transparent);
  EXPECT_FLOAT_EQ(faded->color().a, 1.0f);
}

}  // namespace
}  // namespace frostwake::testing
