// The analytics events a player's session sends, as they land in the data folder's file: the end of
// each kind of race (the quit path too) and the hub's options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/StatTemplates.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/frontend/Hub.h"
#include "game/frontend/HubAnalytics.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"
#include "game/race/GameAnalytics.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/race/RaceToRun.h"
#include "game/race/SpawnRacers.h"
#include "support/EngineState.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

class AnalyticsEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    RegisterStatTemplates();
    // The registry outlives every scene in the game; here it is made up front.
    VoStats::Instance();
    dir = fs::temp_directory_path() / ("frostwake-events-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fw::Analytics::Open(dir.string());
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    fw::Analytics::Reset();
    fs::remove_all(dir);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  // The events written so far, each as its name and parameters (the time left off).
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    std::istringstream in(testsupport::ReadFile(dir / fw::Analytics::kFileName));
    for (std::string line; std::getline(in, line);) events.push_back(line.substr(0, line.find(",\"time\":")) + "}");
    return events;
  }
  void SetSeason(bool inGateTutorialDone, bool inRaceTutorialDone, int inRace) {
    RaceSchedule::SetIsTutorialGateShown(inGateTutorialDone);
    RaceSchedule::SetIsTutorialRaceShown(inRaceTutorialDone);
    VoMathEncryption::SetInt(RaceSchedule::kRaceKey, inRace);
  }
  // Hands a race over as the game does; the loading scene stands empty here and opens before the race
  // is built, so that it does not end the race early.
  void HandOver(const std::function<void()>& inLoad) {
    fw::SceneManager::Register(RaceSchedule::kLoaderScene, [] {});
    inLoad();
    Frames(1);
  }
  // A race of 3 laps: two laps and two gates, places 5 then 4, one crash, then the scene ends.
  void RunRace() {
    fw::GameObject* race = fw::GameObject::Create("Race");
    Game* game = race->AddComponent<Game>();
    game->HandleLapCountRequest.Add(race, [](int& ioLaps) { ioLaps = 3; });
    race->AddComponent<GameAnalytics>();
    Frames(1);
    game->FireLapCompleted();
    game->FireGateHit();
    game->FirePlaceChanged(5);
    game->FirePlayerCrash();
    game->FireGateHit();
    game->FireLapCompleted();
    game->FirePlaceChanged(4);
    fw::Destroy(race);
    Frames(1);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fs::path dir;
};

// The season's first race of a kind that comes after the adverts of its first races.
int FirstRace(bool inIsGate) {
  for (int i = 3; i < RaceSchedule::raceCount(); ++i)
    if (RaceSchedule::kRaces[static_cast<size_t>(i)].isGate() == inIsGate) return i;
  return -1;
}

TEST_F(AnalyticsEventsTest, EachKindOfRaceSendsItsEventWithItsParameters) {
  VoStats::Instance()->GetIntStat("ReRaceCount")->SetStat(2);
  VoStats::Instance()->GetIntStat("Season")->SetStat(1);
  const int gateRace = FirstRace(true);
  const int lapRace = FirstRace(false);
  const std::string gateTrack = RaceSchedule::kRaces[static_cast<size_t>(gateRace)].trackName();
  const std::string lapTrack = RaceSchedule::kRaces[static_cast<size_t>(lapRace)].trackName();
  const struct {
    bool gateDone, raceDone;
    int race;
    bool reRace;
    std::string expected;
  } cases[] = {
      {false, false, lapRace, false,
       R"({"name":"GateTutorialEnded","params":{"Gates":2,"GateCount":)" +
           std::to_string(RaceSchedule::kRaces[static_cast<size_t>(lapRace)].maxGates()) +
           R"(,"IsCrash":true,"IsTouch":true,"IsReRace":false,"ReRaceCount":2}})"},
      {true, false, gateRace, true,
       R"({"name":"RaceTutorialEnded","params":{"Place":4,"Laps":2,"LapCount":3,"IsCrash":true,"IsTouch":true,)"
       R"("IsReRace":true,"ReRaceCount":2}})"},
      {true, true, gateRace, false,
       R"({"name":"GateRaceEnded","params":{"Gates":2,"GateCount":10,"IsCrash":true,"IsTouch":true,)"
       R"("IsReRace":false,"ReRaceCount":2,"Season":1,"TrackName":")" +
           gateTrack + R"(","Race":"Race)" + std::to_string(gateRace) + R"("}})"},
      {true, true, lapRace, true,
       R"({"name":"RaceEnded","params":{"Place":4,"Laps":2,"LapCount":3,"IsCrash":true,"IsTouch":true,)"
       R"("IsReRace":true,"ReRaceCount":2,"Season":1,"TrackName":")" +
           lapTrack + R"(","Race":"Race)" + std::to_string(lapRace) + R"("}})"},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    SetSeason(c.gateDone, c.raceDone, c.race);
    HandOver(RaceSchedule::LoadRace);
    VoStats::Instance()->GetBoolStat("IsReRace")->SetStat(c.reRace);
    RunRace();
    expected.push_back(c.expected);
    // The re-race flag lasts for one race.
    EXPECT_FALSE(VoStats::Instance()->GetBoolStat("IsReRace")->value());
  }
  EXPECT_EQ(Events(), expected);
}

TEST_F(AnalyticsEventsTest, AQuickRaceReportsItsOwnTrackOutsideTheSeason) {
  // As the command line's --race hands it over on a first run: no tutorial, no season race.
  SetSeason(false, false, 0);
  HandOver([] { RaceSchedule::LoadOneOffRace("Peak", 3, false); });
  RunRace();
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"name":"RaceEnded","params":{"Place":4,"Laps":2,"LapCount":3,"IsCrash":true,)"
                          R"("IsTouch":true,"IsReRace":false,"ReRaceCount":0,"Season":0,"TrackName":"Peak",)"
                          R"("Race":"Race-1"}})"}));
}

TEST_F(AnalyticsEventsTest, TheHandOverSetsOneRaceThatTheTrackTheSpawnerAndAnalyticsRead) {
  using Kind = RaceToRun::Kind;
  const struct {
    bool gateDone, raceDone;
    std::function<void()> load;
    RaceToRun expected;
    std::string event;
  } cases[] = {
      {false, false, RaceSchedule::LoadRace, {"Oval", 5, true, true, -1, Kind::kTutorial}, "GateTutorialEnded"},
      {true, true, RaceSchedule::LoadRace, {"Infinity", 3, false, true, 15, Kind::kSeason}, "RaceEnded"},
      // Straight after a season race: nothing of it may linger.
      {true,
       true,
       [] { RaceSchedule::LoadOneOffRace("Peak", 2, true); },
       {"Peak", 2, true, false, -1, Kind::kOneOff},
       "GateRaceEnded"},
      // Straight after a one-off race: the tutorial is allowed again.
      {true, false, RaceSchedule::LoadRace, {"Oval", 5, false, true, -1, Kind::kTutorial}, "RaceTutorialEnded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    SetSeason(c.gateDone, c.raceDone, 15);
    HandOver(c.load);
    const RaceToRun& race = RaceSchedule::raceToRun();
    EXPECT_EQ(race.mTrackScene, c.expected.mTrackScene);
    EXPECT_EQ(race.mLaps, c.expected.mLaps);
    EXPECT_EQ(race.mIsGate, c.expected.mIsGate);
    EXPECT_EQ(race.mIsTutorialAllowed, c.expected.mIsTutorialAllowed);
    EXPECT_EQ(race.mSeasonRaceIndex, c.expected.mSeasonRaceIndex);
    EXPECT_EQ(race.mKind, c.expected.mKind);
    EXPECT_EQ(RaceSchedule::loadedRaceIndex(), race.mSeasonRaceIndex);
    // The copies the loading scene, the race's rules and the spawner read.
    EXPECT_EQ(Loader::sTrackName, race.mTrackScene);
    EXPECT_EQ(GameRace::sLapCount, race.mLaps);
    EXPECT_EQ(GameRace::sIsGate, race.mIsGate);
    EXPECT_EQ(SpawnRacers::sIsTutorialAllowed, race.mIsTutorialAllowed);

    RunRace();
    const std::vector<std::string> events = Events();
    ASSERT_FALSE(events.empty());
    const std::string& sent = events.back();
    EXPECT_EQ(sent.rfind(R"({"name":")" + c.event + "\"", 0), 0u) << sent;
    const std::string where =
        R"("TrackName":")" + race.mTrackScene + R"(","Race":"Race)" + std::to_string(race.mSeasonRaceIndex) + "\"";
    EXPECT_EQ(sent.find(where) != std::string::npos, !race.isTutorial()) << sent;
  }
  EXPECT_EQ(Events().size(), std::size(cases));
}

class HubVisit : public AnalyticsEventsTest {
 protected:
  // A hub that opens with inPaints[0] and sees the others chosen after it, then closes.
  void Visit(const std::vector<std::string>& inPaints, bool inOpensOptions) {
    fw::GameObject* root = fw::GameObject::Create("Hub");
    Hub* hub = root->AddComponent<Hub>();
    root->AddComponent<HubAnalytics>();
    Frames(1);
    for (const std::string& paint : inPaints) hub->FirePaintSet(paint);
    if (inOpensOptions) {
      hub->FireOptions(true);
      hub->FireOptions(false);
    }
    fw::Destroy(root);
    Frames(1);
  }
};

TEST_F(HubVisit, OptionsSetOnlyAfterTheOptionsOrThePaintChanged) {
  VoStats::Instance()->GetFloatStat("Touch")->SetStat(0.25f);
  Visit({"Red"}, false);
  Visit({"Red", "Red"}, false);
  EXPECT_TRUE(Events().empty());
  // The options opened and closed with nothing changed still count.
  Visit({"Red"}, true);
  // Away and back again: the change was seen.
  Visit({"Red", "Blue", "Red"}, false);
  Visit({"Red", "Green"}, false);
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"({"name":"OptionsSet","params":{"Paint":"","IsTouch":true,"Touch":0.25,"Tilt":0.5}})",
                          R"({"name":"OptionsSet","params":{"Paint":"Red","IsTouch":true,"Touch":0.25,"Tilt":0.5}})",
                          R"({"name":"OptionsSet","params":{"Paint":"Green","IsTouch":true,"Touch":0.25,"Tilt":0.5}})",
                      }));
}

}  // namespace
}  // namespace frostwake
