// The player's wreck as the game builds it: the skier's own parts and meshes, and a crash on a real
// track that the rag-doll, the racer hub's reports and the race camera carry on from.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/RaceObject.h"
#include "content/tracks/TrackLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/fx/SkiWreck.h"
#include "game/player/Player.h"
#include "game/player/PlayerCameraFollow.h"
#include "game/race/GameRace.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleDamage.h"
#include "game/vehicle/VehicleVisLoader.h"
#include "game/vehicle/Wreck.h"
#include "game/vehicle/WreckPhysics.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::GameObject;
using fw::Vector3;

// Searches depth first, testing the root itself before its children, and returns the first exact
// name match or null. It reaches parts nested at any depth, which the skin needs because its parts
// are not assumed to be direct children.
fw::Transform* FindDeep(fw::Transform& inRoot, std::string_view inName) {
  if (inRoot.gameObject()->name() == inName) return &inRoot;
  for (fw::Transform* child : inRoot.children())
    if (fw::Transform* found = FindDeep(*child, inName)) return found;
  return nullptr;
}

// Holds a world, physics and loop of its own for each test, with the game's content registered.
// The loop is declared last because it is built from the world, and physics is added to it in the
// constructor body.
class WreckRaceTest : public ::testing::Test {
 protected:
  WreckRaceTest() : loop(world) {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    fw::Physics::ResetSettings();
    loop.AddSubsystem(&physics);
    TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
    RegisterContent();
    // Lap count and gate flag are statics that outlive the fixture, so they are set before any
    // scene is built, and the destructor returns the lap count to 0.
    GameRace::sLapCount = 3;
    GameRace::sIsGate = false;
  }
  ~WreckRaceTest() override {
    // Destroying the objects comes first, while the world is still current and the physics they
    // were using still exists.
    world.DestroyAll();
    TrackLoader::SetDirectory("");
    fw::Physics::ResetSettings();
    GameRace::sLapCount = 0;
    fw::World::SetCurrent(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }

  fw::World world;
  fw::PhysicsWorld physics;
  fw::GameLoop loop;
};

TEST_F(WreckRaceTest, TheWreckIsTheSkiersSeventeenPartsWithTheirMeshes) {
  // The stored prototypes are compared directly, so this test neither builds a race nor runs a
  // frame.
  GameObject* wreck = fw::Resources::Load(SkiWreck::kWreckPath)->prototype();
  GameObject* skin = fw::Resources::Load("Ski/Vis")->prototype();
  // This has to stop the test on a mismatch, because the loop below indexes the children by part
  // number. It also relies on their order: child i must carry name i.
  ASSERT_EQ(wreck->transform().childCount(), WreckPhysics::kPartCount);
  for (int i = 0; i < WreckPhysics::kPartCount; ++i) {
    SCOPED_TRACE(WreckPhysics::kPartNames[i]);
    GameObject* part = wreck->transform().children()[static_cast<size_t>(i)]->gameObject();
    EXPECT_EQ(part->name(), WreckPhysics::kPartNames[i]);
    EXPECT_NE(part->GetComponent<fw::Rigidbody>(), nullptr);
    EXPECT_NE(part->GetComponent<fw::BoxCollider>(), nullptr);
    EXPECT_NE(part->GetComponent<fw::MeshRenderer>(), nullptr);
    fw::Transform* skinPart = FindDeep(skin->transform(), WreckPhysics::kPartNames[i]);
    ASSERT_NE(skinPart, nullptr);
    EXPECT_EQ(part->GetComponent<fw::MeshFilter>()->mesh, skinPart->gameObject()->GetComponent<fw::MeshFilter>()->mesh);
  }
}

TEST_F(WreckRaceTest, ACrashOnTheOvalFliesOnAsTheRagDollAndTheCameraWatchesIt) {
  // Both prefs are written before the scene is built, so that whatever reads them during the build
  // already finds 1.
  fw::Prefs::SetInt("TutorialRace", 1);
  fw::Prefs::SetInt("TutoiralGate", 1);
  {
    // The scope closes with these braces, so the build is over before the first frame runs.
    fw::World::BuildScope build(world);
    ASSERT_TRUE(BuildRaceScene("Oval"));
  }
  Frames(2);
  Player* player = world.FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  Vehicle* vehicle = player->GetComponent<Vehicle>();
  GameObject* visual = player->GetComponent<VehicleVisLoader>()->visual();
  ASSERT_NE(visual, nullptr);
  SkiWreck* skiWreck = visual->GetComponent<SkiWreck>();
  ASSERT_NE(skiWreck, nullptr);
  ASSERT_NE(skiWreck->mWreck, nullptr);
  // The wreck exists from the start of the race but stays inactive until the death, which is why
  // the count below asks for inactive objects too.
  EXPECT_FALSE(skiWreck->mWreck->gameObject()->activeSelf());
  // Only the player's racer has one.
  EXPECT_EQ(world.FindObjectsOfType<Wreck>(true).size(), 1u);

  // The skin's parts as they stand at the crash.
  fw::Transform* vis = visual->transform().Find("Vis");
  ASSERT_NE(vis, nullptr);
  fw::Transform* skinHead = FindDeep(*vis, "Head");
  // Copied by value before the death, so it still holds the pose of the crash once things start to
  // move.
  const Vector3 headAt = skinHead->position();
  std::vector<GameObject*> parts;
  for (fw::Transform* t : skiWreck->mWreck->transform().children()) parts.push_back(t->gameObject());
  ASSERT_EQ(parts.size(), 17u);

  Vector3 reported;
  int reports = 0;
  // Keeps the latest position and counts the calls, so the test can check both where the reports
  // point and how often they come.
  vehicle->HandleTransformUpdated.Add([&](Vector3 inPos, fw::Quaternion) {
    reported = inPos;
    ++reports;
  });
  GameObject* camera = player->camera();
  ASSERT_NE(camera, nullptr);
  const Vector3 cameraAtDeath = camera->transform().position();
  // Its length is about 121.7, the root of 20 squared plus 120 squared. That is well over the 75.5
  // allowed per part below, so the launch speed must have been cut down for that check to pass.
  const Vector3 launch(0, 20, 120);
  vehicle->GetComponent<VehicleDamage>()->Death(launch);
  EXPECT_FALSE(vehicle->gameObject()->activeSelf());
  EXPECT_TRUE(skiWreck->mWreck->gameObject()->activeSelf());
  // Checked before another frame runs, because the first physics step would already carry the part
  // away from the skin's pose. Index 1 is compared with the skin's head.
  EXPECT_LT(Vector3::Distance(parts[1]->transform().position(), headAt), 1e-3f);

  Frames(1);
  for (GameObject* part : parts)
    EXPECT_LE(part->GetComponent<fw::Rigidbody>()->velocity().magnitude(), 75.5f) << part->name();
  // The count restarts here, so 20 frames must bring exactly 20 reports: one per frame, even
  // though the racer's own object is inactive by now.
  const Vector3 firstReport = reported;
  reports = 0;
  Frames(20);
  EXPECT_EQ(reports, 20);
  // The reports ride with the wreck, away from where the racer died, and the camera moved on too.
  EXPECT_GT(Vector3::Distance(reported, firstReport), 10.0f);
  EXPECT_GT(Vector3::Distance(camera->transform().position(), cameraAtDeath), 1.0f);
  Frames(40);
  // The unit vector from the camera to the last reported position. A dot product above 0.95 with
  // the camera's forward direction means the wreck lies within about 18 degrees of the centre of
  // view.
  const Vector3 look = (reported - camera->transform().position()).normalized();
  EXPECT_GT(Vector3::Dot(camera->transform().rotation() * Vector3::forward(), look), 0.95f);
}

}  // namespace
}  // namespace frostwake
