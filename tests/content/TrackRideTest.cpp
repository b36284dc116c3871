// A racer from the game's template rides a whole lap of every track: released from the grid under
// thrust and steered along the racing line, it stays alive, crosses the finish line and covers the lap.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/VehicleTemplates.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/track/Track.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehiclePhysics.h"

namespace frostwake {
namespace {

// The fixed step of the simulation, in seconds; the frame limit of the ride counts on 30 of them
// to a second.
constexpr float kFrame = 1.0f / 30.0f;

// The world is declared first because the loop is built from it. The destructor's body runs before
// members are destroyed, so the scene's objects go while the loop and physics still exist.
class TrackRideTest : public ::testing::TestWithParam<const char*> {
 protected:
  TrackRideTest() : loop(world) {
    fw::World::SetCurrent(&world);
    fw::Physics::ResetSettings();
    loop.AddSubsystem(&physics);
    TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
    // Done before the test body, which loads the racer by its resource path.
    RegisterVehicleTemplates();
  }
  ~TrackRideTest() override {
    world.DestroyAll();
    TrackLoader::SetDirectory("");
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(nullptr);
  }
  fw::World world;
  fw::GameLoop loop;
  fw::PhysicsWorld physics;
};

// A crude driver: aims at the racing line a little ahead, the way a computer racer looks ahead.
float Steer(Vehicle& hub, const fw::Transform& body, TrackLine::Info& info) {
  // Starts null, so a request that nobody answers, as well as ground without a track, steers
  // straight ahead.
  VehiclePhysics::GroundInfo* ground = nullptr;
  hub.RequestGroundInfo(ground);
  if (!ground || !ground->mTrack) return 0.0f;
  info.mInGroundU = ground->mUV.x;
  info.mInGroundV = ground->mUV.y;
  info.mInOffsetDistance = 70.0f;
  // Feeds the group and line found last time back in as the starting point, which is why the
  // caller must keep one info for the whole ride.
  info.mInTrackLineGroupID = info.mOutTrackLineGroupID;
  info.mInTrackLineIndex = info.mOutTrackLineIndex;
  ground->mTrack->RequestTrackLineInfo(info);
  if (!info.mIsFound) return 0.0f;
  fw::Vector3 to = info.mOutCenter - body.position();
  // Both directions are flattened onto the racer's own plane, not the world's, so left and right
  // stay correct on banks and upside down in a loop.
  float angle = fw::Vector3::SignedAngle(fw::Vector3::ProjectOnPlane(body.forward(), body.up()),
                                         fw::Vector3::ProjectOnPlane(to, body.up()), body.up());
  // Full lock from 12 degrees on: 6 degrees off gives 0.5, and -30 is held at -1.
  return fw::Mathf::Clamp(angle / 12.0f, -1.0f, 1.0f);
}

TEST_P(TrackRideTest, ALapFromTheGrid) {
  Game* game = fw::GameObject::Create("Game")->AddComponent<Game>();
  ASSERT_TRUE(TryBuildTrackScene(GetParam()));
  // The lap is the sum of all pieces' lengths, the yardstick for stopping the ride and for the
  // distance expected at the end.
  float lap = 0;
  for (Track* t : *Track::sTracks) {
    float d = 0;
    t->RequestDistance(d);
    lap += d;
  }
  fw::GameObject* spawner = fw::GameObject::Find("/Spawner");
  ASSERT_NE(spawner, nullptr);
  fw::GameObject* racer =
      fw::Resources::Instantiate(fw::Resources::Load("Ski/Vehicle"), spawner->transform().GetChild(2)->position(),
                                 spawner->transform().rotation());
  ASSERT_NE(racer, nullptr);
  Vehicle* hub = racer->GetComponent<Vehicle>();
  bool died = false;
  int finishes = 0;
  // airSince is the time of take-off, or -1 while no jump is being timed.
  float longestAir = 0, airSince = -1, time = 0;
  hub->HandleDeath.Add(hub, [&](fw::Vector3) { died = true; });
  hub->HandleEnterItemTrigger.Add(hub, [&](ItemTrigger* t) {
    if (t->mType == ItemTrigger::Type::kFinish) ++finishes;
  });
  // A jump is counted when it lands: off the ground at 4.0 and back at 5.2 makes 1.2 seconds.
  hub->HandleIsGrounded.Add(hub, [&](bool g) {
    if (!g) airSince = time;
    if (g && airSince >= 0) longestAir = std::max(longestAir, time - airSince), airSince = -1;
  });
  // Ten frames, a third of a second, on the grid before the start. They are not added to time, so
  // the clock begins with the race.
  for (int i = 0; i < 10; ++i) loop.Frame(kFrame);
  game->FireRaceStart();
  hub->FireSetThrust(450.0f);

  TrackLine::Info info;
  float distance = 0, topSpeed = 0, lapTime = -1, lowestUp = 1;
  // At most 2100 frames, 70 seconds of racing, so a racer that gets stuck still ends the test.
  for (int frame = 0; frame < 70 * 30 && !died; ++frame) {
    hub->FireTurn(Steer(*hub, racer->transform(), info));
    loop.Frame(kFrame);
    time += kFrame;
    float speed = 0;
    hub->RequestSpeed(speed);
    topSpeed = std::max(topSpeed, speed);
    // The height of the racer's up vector: 1 upright, 0 on its side, -1 upside down.
    lowestUp = std::min(lowestUp, racer->transform().up().y);
    hub->RequestDistance(distance);
    if (lapTime < 0 && finishes >= 1) lapTime = time;
    // Rides on 5 percent past the lap, to 6300 on a lap of 6000, so a wrong second crossing just
    // after the line would still be counted.
    if (finishes >= 1 && distance > lap * 1.05f) break;
  }
  // Printed ahead of the checks, so the figures are there whether or not they pass.
  std::printf(
      "%-10s lap %.0f: %s after %.1f s, %.0f raced, %d finish crossings, lap time %.1f s, top speed %.0f, "
      "longest jump %.2f s\n",
      GetParam(), lap, died ? "died" : "alive", time, distance, finishes, lapTime, topSpeed, longestAir);
  EXPECT_FALSE(died) << "at " << racer->transform().position().x << "," << racer->transform().position().y << ","
                     << racer->transform().position().z;
  // The grid stands past the line: the first crossing comes a lap later.
  EXPECT_EQ(finishes, 1);
  EXPECT_GT(distance, lap);
  EXPECT_LT(longestAir, 3.0f);
  // The loop is ridden through, upside down at its top; the cliff's jumps are flown.
  if (std::string(GetParam()) == "LoopForest") {
    // Below -0.9 means tipped more than about 154 degrees from upright.
    EXPECT_LT(lowestUp, -0.9f);
  }
  if (std::string(GetParam()) == "Cliff") {
    EXPECT_GT(longestAir, 0.3f);
  }
}

// Runs the ride once for each scene and uses the scene's name as the test's suffix, so names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllTracks, TrackRideTest, ::testing::ValuesIn(kTrackScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace frostwake
