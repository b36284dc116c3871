// The racer template on a real track: released on "Oval" under full thrust with no steering, it
// reaches race speed and keeps to the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/VehicleTemplates.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleBrake.h"
#include "game/vehicle/VehicleDamage.h"
#include "game/vehicle/VehicleDistance.h"
#include "game/vehicle/VehiclePhysics.h"
#include "game/vehicle/VehicleVisLoader.h"

namespace frostwake {
namespace {

// The frame counts below are read against this step: 15 frames are half a second, 6 * 30 are six
// seconds, and the last 60 speed samples cover two seconds.
constexpr float kFrame = 1.0f / 30.0f;

// The world is declared first because the loop is built from it, and members are constructed in
// declaration order. The physics subsystem joins the loop in the constructor body, once all three
// exist.
class VehicleOvalTest : public ::testing::Test {
 protected:
  VehicleOvalTest() : mLoop(mWorld) {
    fw::World::SetCurrent(&mWorld);
    fw::Physics::ResetSettings();
    mLoop.AddSubsystem(&mPhysics);
    TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
    RegisterVehicleTemplates();
  }
  // Objects are destroyed here while the world is still current and the physics member is still
  // alive, since members are torn down only after this body. The track directory, physics settings
  // and current world are static state, so they are put back for the next test.
  ~VehicleOvalTest() override {
    mWorld.DestroyAll();
    TrackLoader::SetDirectory("");
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(nullptr);
  }

  // A racer from the template on grid slot inSlot, facing along the course.
  fw::GameObject* SpawnOnGrid(int inSlot) {
    fw::GameObject* spawner = fw::GameObject::Find("/Spawner");
    // Null covers both a missing spawner and a slot past the last child: with four children, slots
    // 0 to 3 pass and 4 is refused.
    if (!spawner || spawner->transform().childCount() <= inSlot) return nullptr;
    fw::Transform* slot = spawner->transform().GetChild(inSlot);
    // The position is the slot's own, but the rotation is the spawner's, so racers on different
    // slots all face the same way.
    return fw::Resources::Instantiate(fw::Resources::Load("Ski/Vehicle"), slot->position(),
                                      spawner->transform().rotation());
  }

  fw::World mWorld;
  fw::GameLoop mLoop;
  fw::PhysicsWorld mPhysics;
};

TEST_F(VehicleOvalTest, TemplateCarriesTheRacerParts) {
  fw::GameObject* racer = fw::Resources::Instantiate(fw::Resources::Load("Ski/Vehicle"));
  ASSERT_NE(racer, nullptr);
  EXPECT_EQ(racer->layer(), fw::Layers::kVehicle);
  EXPECT_NE(racer->GetComponent<Vehicle>(), nullptr);
  EXPECT_NE(racer->GetComponent<fw::Rigidbody>(), nullptr);
  EXPECT_NE(racer->GetComponent<fw::Collider>(), nullptr);
  EXPECT_NE(racer->GetComponent<VehiclePhysics>(), nullptr);
  EXPECT_NE(racer->GetComponent<VehicleBrake>(), nullptr);
  EXPECT_NE(racer->GetComponent<VehicleDamage>(), nullptr);
  EXPECT_NE(racer->GetComponent<VehicleDistance>(), nullptr);
  EXPECT_NE(racer->GetComponent<VehicleVisLoader>(), nullptr);
  EXPECT_FALSE(racer->GetComponent<fw::Rigidbody>()->useGravity());
}

TEST_F(VehicleOvalTest, FullThrustWithoutSteeringReachesRaceSpeedAndStaysGrounded) {
  Game* game = fw::GameObject::Create("Game")->AddComponent<Game>();
  ASSERT_TRUE(TryBuildTrackScene("Oval"));
  // The first stage of a five-lap race, then the full rocket.
  for (float thrust : {350.0f, 1000.0f}) {
    fw::GameObject* racer = SpawnOnGrid(0);
    ASSERT_NE(racer, nullptr);
    Vehicle* hub = racer->GetComponent<Vehicle>();
    std::vector<bool> grounded;
    // The expected list {true} stands for one report of touching down and nothing after it. A hop
    // would add false, then true, and fail the comparison even if the racer had landed again by
    // the time it is checked.
    hub->HandleIsGrounded.Add(hub, [&](bool g) { grounded.push_back(g); });
    bool died = false;
    hub->HandleDeath.Add(hub, [&](fw::Vector3) { died = true; });

    for (int i = 0; i < 15; ++i) mLoop.Frame(kFrame);  // braked on the grid
    // Requests answer through the reference they are given. If nothing ever wrote to it, speed
    // would stay at -1 and the late samples would miss the floor of 150.
    float speed = -1.0f;
    hub->RequestSpeed(speed);
    EXPECT_LT(speed, 1.0f);
    EXPECT_EQ(grounded, (std::vector<bool>{true}));
    // Distance is read before the start as well, so the race is judged by the difference and not
    // by where the grid lies on the course.
    float startDistance = 0.0f;
    hub->RequestDistance(startDistance);

    game->FireRaceStart();
    hub->FireSetThrust(thrust);
    std::vector<float> speeds;
    for (int i = 0; i < 6 * 30; ++i) {
      mLoop.Frame(kFrame);
      hub->RequestSpeed(speed);
      speeds.push_back(speed);
    }
    EXPECT_EQ(grounded, (std::vector<bool>{true})) << "left the ground at thrust " << thrust;
    EXPECT_FALSE(died);
    // Of the 180 samples the last 60 are kept, leaving four seconds to gather speed. Sorting puts
    // the slowest at the front and the fastest at the back, so two checks bound them all.
    std::vector<float> late(speeds.end() - 60, speeds.end());
    std::sort(late.begin(), late.end());
    EXPECT_GE(late.front(), 150.0f) << thrust;
    EXPECT_LE(late.back(), 300.0f) << thrust;
    float distance = 0.0f;
    hub->RequestDistance(distance);
    // The bound scales with the speed reached: a slowest late speed of 150 asks for more than 600
    // units in the six seconds, which allows for the slower start.
    EXPECT_GT(distance - startDistance, 4.0f * late.front()) << thrust;
    std::printf("Oval thrust %.0f: speed %.1f..%.1f over the last 2 s, %.1f raced in 6 s\n", thrust, late.front(),
                late.back(), distance - startDistance);
    // The handlers hold references to this pass's locals, so the racer has to go before they leave
    // scope. Destroying it at once also clears slot 0 for the next thrust.
    fw::DestroyImmediate(racer);
  }
}

}  // namespace
}  // namespace frostwake
