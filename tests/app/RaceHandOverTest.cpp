// Every race reaches its track scene through the schedule's one hand-over: the race to run with its
// kind, the race's statics, the tutorial flag and the loading scene, for a one-off race, a tutorial and
// a season race alike.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/race/RaceToRun.h"
#include "game/race/SpawnRacers.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class RaceHandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    LoomDeck::Reset();
    RegisterContent();
  }
  void TearDown() override {
    world.DestroyAll();
    LoomDeck::Reset();
    GameRace::sLapCount = 0;
    GameRace::sIsGate = false;
    SpawnRacers::sIsTutorialAllowed = true;
    testsupport::ResetEngineState();
    fw::World::SetCurrent(nullptr);
  }
  fw::World world;
};

TEST_F(RaceHandOverTest, OneOffTutorialAndSeasonRacesShareOnePath) {
  // A one-off race on a first run: an ordinary race, and the season stays where it was.
  RaceSchedule::LoadOneOffRace("Peak", 2, true);
  EXPECT_EQ(Loader::sTrackName, "Peak");
  EXPECT_TRUE(fw::SceneManager::loadPending());
  EXPECT_EQ(GameRace::sLapCount, 2);
  EXPECT_TRUE(GameRace::sIsGate);
  EXPECT_FALSE(SpawnRacers::sIsTutorialAllowed);
  EXPECT_EQ(RaceSchedule::loadedRaceIndex(), -1);
  EXPECT_EQ(RaceSchedule::raceToRun().mKind, RaceToRun::Kind::kOneOff);
  EXPECT_FALSE(RaceSchedule::isCurrentRaceRaced());
  EXPECT_FALSE(RaceSchedule::isTutorialGateShown());

  // The first-run tutorial after it gets its tutorial back.
  RaceSchedule::LoadRace();
  EXPECT_EQ(Loader::sTrackName, "Oval");
  EXPECT_EQ(GameRace::sLapCount, 5);
  EXPECT_TRUE(GameRace::sIsGate);
  EXPECT_TRUE(SpawnRacers::sIsTutorialAllowed);
  EXPECT_EQ(RaceSchedule::loadedRaceIndex(), -1);
  EXPECT_EQ(RaceSchedule::raceToRun().mKind, RaceToRun::Kind::kTutorial);

  // A season race past the adverts names its index.
  RaceSchedule::SetIsTutorialGateShown(true);
  RaceSchedule::SetIsTutorialRaceShown(true);
  VoMathEncryption::SetInt(RaceSchedule::kRaceKey, 15);
  RaceSchedule::LoadRace();
  EXPECT_EQ(Loader::sTrackName, "Infinity");
  EXPECT_EQ(GameRace::sLapCount, 3);
  EXPECT_FALSE(GameRace::sIsGate);
  EXPECT_EQ(RaceSchedule::loadedRaceIndex(), 15);
  EXPECT_EQ(RaceSchedule::raceToRun().mKind, RaceToRun::Kind::kSeason);
  EXPECT_TRUE(RaceSchedule::isCurrentRaceRaced());
}

TEST(SeasonPlacesTest, EqualTotalsSharePlaces) {
  struct Case {
    std::vector<int> points, places;
  } cases[] = {
      {std::vector<int>(10, 0), std::vector<int>(10, 1)},
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{12, 12, 15}, {2, 2, 1}},
      {{5, 7, 7, 3}, {3, 1, 1, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(RaceSchedule::SeasonPlaces(c.points), c.places);
}

}  // namespace
}  // namespace frostwake
