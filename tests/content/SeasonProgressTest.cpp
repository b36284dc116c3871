// Progress on disk: after every step of a season the store file holds the whole state of the game, so
// a kill at any moment leaves either the state before a step or the state after it; a season race left
// before its standings is passed before the hub names the next one; a season whose last race was left
// unfinished still ends as a season, with its records.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/ResultsScreenFixture.h"
#include "engine/scene/Log.h"
#include "game/services/LocalLeaderboard.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
using testing::ScreensFixture;

class SeasonProgressTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    mFolder = fs::temp_directory_path() / ("frostwake-progress-" + std::to_string(::getpid()));
    fs::remove_all(mFolder);
    ASSERT_TRUE(fw::Prefs::Open(mFolder.string()));
    VoStats::Instance()->ResetAllStats();
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    fs::remove_all(mFolder);
  }

  std::string FileText() const {
    std::ifstream in(mFolder / "prefs");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Nothing the game holds is missing from the disk: storing every stat changes nothing, and the file
  // is the store's text.
  void ExpectDiskHoldsEverything(const char* inStep) {
    SCOPED_TRACE(inStep);
    VoStats::Instance()->StoreAll();
    EXPECT_FALSE(fw::Prefs::dirty());
    EXPECT_EQ(FileText(), fw::Prefs::Serialize());
  }
  // The store as the next run will read it.
  void Reopen() {
    fw::Prefs::Reset();
    ASSERT_TRUE(fw::Prefs::Open(mFolder.string()));
  }
  static void SetPoints(const std::vector<int>& inPoints) {
    for (int k = 0; k < 10; ++k)
      VoStats::Instance()->GetIntStat(RaceSchedule::RacerPointsKey(k))->SetStat(inPoints[static_cast<size_t>(k)]);
  }
  static std::vector<int> StoredPoints() {
    std::vector<int> points;
    for (int k = 0; k < 10; ++k) points.push_back(VoMathEncryption::GetInt(RaceSchedule::RacerPointsKey(k), -1));
    return points;
  }
  // The season at its last race, loaded and left: 150 points, third, after a best of 120 and fifth.
  void LastRaceLeft() {
    SeasonAt(23);
    VoStats* stats = VoStats::Instance();
    stats->GetIntStat("HighScore")->SetStat(120);
    stats->GetIntStat("HighPlace")->SetStat(5);
    stats->GetIntStat("Racer0Place")->SetStat(3);
    SetPoints({150, 200, 180, 0, 0, 0, 0, 0, 0, 0});
    RaceSchedule::SetIsCurrentRaceRaced(true);
    ASSERT_TRUE(VoStats::SaveAll());
  }

  fs::path mFolder;
};

TEST_F(SeasonProgressTest, EveryStepOfASeasonRaceReachesTheDiskWhole) {
  SeasonAt(5);
  RaceSchedule::SetIsCurrentRaceRaced(true);
  FinishRace(false, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  ASSERT_TRUE(Click("Race/NextButton"));
  ExpectDiskHoldsEverything("standings shown");
  Reopen();
  EXPECT_EQ(StoredPoints(), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(VoMathEncryption::GetInt(RaceSchedule::kRaceKey, -1), 5);
  ASSERT_TRUE(Click("Leaderboard/NextButton"));
  ExpectDiskHoldsEverything("next race");
  EXPECT_EQ(VoMathEncryption::GetInt(RaceSchedule::kRaceKey, -1), 6);
}

TEST_F(SeasonProgressTest, ALoadedSeasonRaceIsOnDiskAsRunBeforeItStarts) {
  SeasonAt(5);
  ASSERT_TRUE(VoStats::SaveAll());
  RaceSchedule::LoadRace();
  Reopen();
  EXPECT_TRUE(RaceSchedule::isCurrentRaceRaced());
}

TEST_F(SeasonProgressTest, ASeasonEndThatDiesInItsSaveLeavesTheSeasonAsItWas) {
  LastRaceLeft();
  const std::string before = FileText();
  fw::Prefs::SimulateCrashAfterBytes(40);
  RaceSchedule::NextRace();
  // One save or none: the disk never holds the new race index beside the old season's points.
  EXPECT_EQ(FileText(), before);
  Reopen();
  EXPECT_EQ(VoMathEncryption::GetInt(RaceSchedule::kRaceKey, -1), 23);
  EXPECT_EQ(VoMathEncryption::GetInt("Season", -1), 0);
}

TEST_F(SeasonProgressTest, ARaceLeftBeforeItsStandingsIsPassedBeforeTheHubNamesTheNext) {
  SeasonAt(5);
  RaceSchedule::SetIsCurrentRaceRaced(true);
  Open(RaceSchedule::kHubScene);
  EXPECT_EQ(TextAt("/Hub/Canvas/Safe area/Season"), "Race 7 of 24: Loop Slopes, Gate Chase");
  Reopen();
  EXPECT_EQ(RaceSchedule::currentRace(), 6);
  EXPECT_FALSE(RaceSchedule::isCurrentRaceRaced());
  // The pre-race screen names the same race: the season moved on once.
  Open(RaceSchedule::kPreRaceScene);
  EXPECT_EQ(TextAt("Safe area/RaceCount"), "Race 7 of 24");
}

TEST_F(SeasonProgressTest, ALastRaceLeftUnfinishedEndsTheSeasonWithItsRecords) {
  LastRaceLeft();
  fw::LogCapture::Clear();
  Open(RaceSchedule::kHubScene);
  EXPECT_TRUE(fw::LogCapture::Contains("Analytics: SeasonEnded Place=3 Points=150 Season=1 ReRaceCount=0"));
  EXPECT_EQ(TextAt("/Hub/Canvas/Safe area/Season"), "Race 1 of 24: Oval, Gate Chase");
  Reopen();
  EXPECT_EQ(VoMathEncryption::GetInt(RaceSchedule::kRaceKey, -1), 0);
  EXPECT_EQ(VoMathEncryption::GetInt("Season", -1), 1);
  EXPECT_EQ(VoMathEncryption::GetInt("HighScore", -1), 150);
  EXPECT_EQ(VoMathEncryption::GetInt("HighPlace", -1), 3);
  EXPECT_EQ(StoredPoints(), std::vector<int>(10, 0));
  EXPECT_EQ(LocalLeaderboard::Entries(), (std::vector<LocalLeaderboard::Entry>{{1, 150, 3}}));
}

}  // namespace
}  // namespace frostwake
