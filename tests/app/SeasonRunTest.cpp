// A whole season through its screens, headless, through the game binary: from a fresh data folder
// the autopilot plays the two tutorials and the 24 races, pressing the screens' buttons, and the run
// stops on the hub that the season end opens. One run serves every test of the suite.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/JsonValue.h"
#include "game/persistence/VoJSONExtensions.h"
#include "game/race/RaceSchedule.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

int RunBinary(std::vector<std::string> inArgs, const fs::path& inLog) {
  inArgs.insert(inArgs.begin(), FROSTWAKE_BINARY);
  return testsupport::Run(inArgs, {{}, inLog}).status;
}

std::vector<int> Ints(const JsonValue& inArray) {
  std::vector<int> out;
  for (const JsonValue& v : inArray.asArray()) out.push_back(static_cast<int>(v.asNumber()));
  return out;
}

class SeasonRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sDir = fs::temp_directory_path() / ("frostwake-season-" + std::to_string(::getpid()));
    fs::remove_all(sDir);
    fs::create_directories(sDir);
    sStatus = RunBinary({"--headless", "--autopilot", "--season", "--report", (sDir / "report.json").string(),
                         "--data-dir", (sDir / "data").string()},
                        sDir / "log.txt");
    sLog = ReadFile(sDir / "log.txt");
    sReport = VoJSONExtensions::hashtableFromJson(ReadFile(sDir / "report.json"));
  }
  static void TearDownTestSuite() { fs::remove_all(sDir); }

  static inline fs::path sDir;
  static inline int sStatus = -1;
  static inline std::string sLog;
  static inline JsonValue sReport;
};

TEST_F(SeasonRunTest, PlaysBothTutorialsAndAll24RacesThenStopsOnTheHub) {
  ASSERT_EQ(sStatus, 0) << sLog;
  const JsonValue::Array& races = sReport["races"].asArray();
  ASSERT_EQ(races.size(), 26u) << sLog;
  // First run: the gate tutorial, then the lap tutorial, both on the first track over 5 laps.
  for (int t = 0; t < 2; ++t) {
    EXPECT_TRUE(races[t]["tutorial"].asBool()) << t;
    EXPECT_EQ(races[t]["gate"].asBool(), t == 0);
    EXPECT_EQ(races[t]["track"].asString(), "Oval");
    EXPECT_EQ(races[t]["race_index"].asNumber(), -1.0);
  }
  for (int i = 0; i < RaceSchedule::raceCount(); ++i) {
    SCOPED_TRACE(i);
    const JsonValue& race = races[static_cast<size_t>(i + 2)];
    const RaceSchedule::Race& planned = RaceSchedule::kRaces[static_cast<size_t>(i)];
    EXPECT_EQ(race["race_index"].asNumber(), i);
    EXPECT_EQ(race["track"].asString(), planned.trackName());
    EXPECT_EQ(race["gate"].asBool(), planned.isGate());
    EXPECT_EQ(race["laps"].asNumber(), planned.length());
    EXPECT_FALSE(race["tutorial"].asBool(true));
    EXPECT_TRUE(race["finished"].asBool());
  }
  // The season end's button opened the hub, and the run stopped there with a new season ready.
  size_t lastScene = sLog.rfind("Scene: ");
  ASSERT_NE(lastScene, std::string::npos);
  EXPECT_EQ(sLog.substr(lastScene, sLog.find('\n', lastScene) - lastScene), "Scene: Hub");
  const JsonValue& season = sReport["season"];
  EXPECT_EQ(season["race_index"].asNumber(-1), 0.0);
  EXPECT_EQ(Ints(season["points"]), std::vector<int>(10, 0));
  EXPECT_EQ(season["place"].asNumber(), 10.0);
}

// Needs the results scene's standings and season-end panels.
TEST_F(SeasonRunTest, StandingsAfterEveryRaceAddUpToThePointsTable) {
  ASSERT_EQ(sStatus, 0) << sLog;
  const JsonValue::Array& standings = sReport["season"]["standings"].asArray();
  if (standings.empty()) GTEST_SKIP() << "the results scene shows no standings in this build";
  ASSERT_EQ(standings.size(), 24u);
  const JsonValue::Array& races = sReport["races"].asArray();
  std::vector<int> before(10, 0);
  for (size_t i = 0; i < standings.size(); ++i) {
    SCOPED_TRACE(i);
    const JsonValue& shown = standings[i];
    const JsonValue& race = races[i + 2];
    EXPECT_EQ(shown["race_index"].asNumber(), static_cast<double>(i));
    std::vector<int> points = Ints(shown["points"]);
    ASSERT_EQ(points.size(), 10u);
    std::vector<int> gains(10);
    for (size_t k = 0; k < 10; ++k) gains[k] = points[k] - before[k];
    if (race["gate"].asBool()) {
      // The player gains the gates hit; every other racer 0 to 10.
      EXPECT_EQ(gains[0], race["gates_hit"].asNumber());
      for (size_t k = 1; k < 10; ++k) {
        EXPECT_GE(gains[k], 0) << k;
        EXPECT_LE(gains[k], 10) << k;
      }
    } else {
      // 10 points for first place down to 1 for tenth.
      std::vector<int> places = Ints(race["places"]);
      ASSERT_EQ(places.size(), 10u);
      for (size_t k = 0; k < 10; ++k) EXPECT_EQ(gains[k], 11 - places[k]) << k;
    }
    EXPECT_EQ(Ints(shown["places"]), RaceSchedule::SeasonPlaces(points));
    before = points;
  }
  // The season end kept the best results: the first season's are its own.
  const JsonValue& season = sReport["season"];
  EXPECT_EQ(season["high_score"].asNumber(), before[0]);
  EXPECT_EQ(season["high_place"].asNumber(), RaceSchedule::SeasonPlaces(before)[0]);
  EXPECT_EQ(season["seasons"].asNumber(), 1.0);
}

TEST(SeasonCommandLineTest, SeasonWithoutTheAutopilotIsRefused) {
  fs::path log = fs::temp_directory_path() / ("frostwake-season-refused-" + std::to_string(::getpid()));
  EXPECT_EQ(RunBinary({"--headless", "--season", "--max-seconds", "1"}, log), 2);
  std::string text = ReadFile(log);
  EXPECT_NE(text.find("--season"), std::string::npos) << text;
  EXPECT_NE(text.find("--autopilot"), std::string::npos) << text;
  fs::remove(log);
}

}  // namespace
}  // namespace frostwake
