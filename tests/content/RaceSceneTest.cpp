// A track scene as the game loads it: the race object and the spawner on the grid, ten racers,
// and, with no HUD to start it, a countdown that starts by itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/RaceObject.h"
#include "content/RaceTemplates.h"
#include "content/SoundTemplates.h"
#include "content/VehicleTemplates.h"
#include "content/tracks/TrackLoader.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAI.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/race/GameCountdown.h"
#include "game/race/GamePlace.h"
#include "game/race/GameRace.h"
#include "game/race/SpawnRacers.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class RaceSceneTest : public ::testing::Test {
 protected:
  // Sets up an ordinary race of 3 laps without gates. The world is made current and the templates
  // are registered here, before a test builds its scene.
  RaceSceneTest() : mLoop(mWorld) {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&mWorld);
    fw::Physics::ResetSettings();
    mLoop.AddSubsystem(&mPhysics);
    TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
    RegisterSoundTemplates();
    RegisterVehicleTemplates();
    RegisterRaceTemplates();
    GameRace::sLapCount = 3;
    GameRace::sIsGate = false;
  }
  ~RaceSceneTest() override {
    // The objects go while their world is still the current one. The settings after it are static
    // and would otherwise carry over into the next test.
    mWorld.DestroyAll();
    TrackLoader::SetDirectory("");
    fw::Physics::ResetSettings();
    GameRace::sLapCount = 0;
    fw::World::SetCurrent(nullptr);
  }
  void Frames(int n) {
    // Steps of a thirtieth of a second, so 30 frames make one second of game time.
    for (int i = 0; i < n; ++i) mLoop.Frame(1.0f / 30.0f);
  }

  // The order of these members matters: the loop is built on the world and is given a pointer to
  // the physics, so it is declared last and destroyed first.
  fw::World mWorld;
  fw::PhysicsWorld mPhysics;
  fw::GameLoop mLoop;
};

TEST_F(RaceSceneTest, OvalHoldsTheRaceAndStartsItsCountdownWithoutAHud) {
  // Both tutorials done: an ordinary race.
  fw::Prefs::SetInt("TutorialRace", 1);
  fw::Prefs::SetInt("TutoiralGate", 1);
  {
    fw::World::BuildScope build(mWorld);
    ASSERT_TRUE(BuildRaceScene("Oval"));
  }
  Game* game = Game::Instance();
  ASSERT_NE(game, nullptr);
  fw::GameObject* race = game->gameObject();
  EXPECT_NE(race->GetComponent<GameRace>(), nullptr);
  EXPECT_NE(race->GetComponent<GameCountdown>(), nullptr);
  EXPECT_NE(race->GetComponent<GamePlace>(), nullptr);
  std::vector<std::string> messages;
  // Both handlers are added before the first frame runs, so not even the first countdown message
  // can be missed.
  game->HandleMessage.Add(race, [&](const std::string& m) { messages.push_back(m); });
  bool started = false;
  game->HandleRaceStart.Add(race, [&] { started = true; });

  Frames(1);
  SpawnRacers* spawner = fw::GameObject::Find("/Spawner")->GetComponent<SpawnRacers>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_TRUE(spawner->mIsTutorialCheck);  // Oval carries the tutorial marks
  EXPECT_FALSE(spawner->isTutorial());
  // An ASSERT, because the lines below index the list up to 9.
  ASSERT_EQ(spawner->spawned().size(), 10u);
  EXPECT_NE(spawner->spawned()[0]->GetComponent<Player>(), nullptr);
  for (size_t k = 1; k < 10; ++k) {
    EXPECT_NE(spawner->spawned()[k]->GetComponent<RacerAI>(), nullptr);
    // The levels leave out the player at place 0, so racer 1 goes with entry 0 and racer 9 with
    // entry 8.
    EXPECT_EQ(spawner->levels()[k - 1], static_cast<int>(SpawnRacers::LevelFor(static_cast<int>(k) - 1)));
  }

  float distance = 0.0f;
  // The answer comes back through the reference. If nobody answers it stays 0 and the next check
  // fails. Three laps must come to more than 3000, which also shows that the lap count was taken
  // in.
  game->RequestTrackDistance(distance);
  EXPECT_GT(distance, 3 * 1000.0f);
  // Three more seconds, 91 frames with the one above, must be enough for the whole countdown.
  // ElementsAre accepts these four messages in this order and no others.
  Frames(90);
  EXPECT_THAT(messages, ::testing::ElementsAre("3", "2", "1", "Go!!!"));
  EXPECT_TRUE(started);
}

}  // namespace
}  // namespace frostwake
