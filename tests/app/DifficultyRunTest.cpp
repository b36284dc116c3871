// The racers' difficulty and the autopilot's skill through the game binary: Normal's race is pinned byte
// for byte, a level given on the command line names itself in the report and holds for that run only,
// and a weaker autopilot drives its own race, the same one for the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/JsonValue.h"
#include "game/persistence/VoJSONExtensions.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// A short race whose every number the pin below holds.
const std::vector<std::string> kPinnedRace = {"--headless", "--autopilot", "--race", "Oval",
                                              "--laps",     "1",           "--seed", "1"};

class DifficultyRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("frostwake-difficulty-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The report of the pinned race with inExtra added; empty when the run failed.
  std::string RaceReport(const std::vector<std::string>& inExtra) {
    const fs::path report = dir / "report.json";
    fs::remove(report);
    std::vector<std::string> args = {FROSTWAKE_BINARY};
    args.insert(args.end(), kPinnedRace.begin(), kPinnedRace.end());
    args.insert(args.end(), inExtra.begin(), inExtra.end());
    args.insert(args.end(), {"--report", report.string(), "--data-dir", dir.string()});
    const testsupport::RunResult run = testsupport::Run(args, {{}, dir / "log.txt"});
    EXPECT_EQ(run.status, 0) << run.output;
    return fs::exists(report) ? ReadFile(report) : std::string();
  }
  static std::string Difficulty(const std::string& inReport) {
    JsonValue json = VoJSONExtensions::hashtableFromJson(inReport);
    return json["races"][0]["difficulty"].asString();
  }
  fs::path dir;
};

// Update the pin only with a change that means to alter the race.
TEST_F(DifficultyRunTest, NormalRaceIsByteIdenticalToThePinnedReport) {
  const std::string pinned = ReadFile(fs::path(FROSTWAKE_SOURCE_DIR) / "tests/app/data/oval_lap1_seed1_report.json");
  ASSERT_FALSE(pinned.empty());
  EXPECT_EQ(RaceReport({}), pinned);
  EXPECT_EQ(RaceReport({"--difficulty", "normal"}), pinned);
}

TEST_F(DifficultyRunTest, CommandLineLevelHoldsForThatRunOnly) {
  const std::string normal = RaceReport({});
  const std::string easy = RaceReport({"--difficulty", "easy"});
  const std::string hard = RaceReport({"--difficulty", "hard"});
  EXPECT_EQ(Difficulty(normal), "normal");
  EXPECT_EQ(Difficulty(easy), "easy");
  EXPECT_EQ(Difficulty(hard), "hard");
  // The levels change the race itself, not only its label: over two laps the field strings out by
  // its pace, and the same driver places better on Easy than on Hard.
  const std::string easyRace = RaceReport({"--difficulty", "easy", "--laps", "2"});
  const std::string hardRace = RaceReport({"--difficulty", "hard", "--laps", "2"});
  JsonValue easyJson = VoJSONExtensions::hashtableFromJson(easyRace);
  JsonValue hardJson = VoJSONExtensions::hashtableFromJson(hardRace);
  EXPECT_LT(easyJson["races"][0]["places"][0].asNumber(), hardJson["races"][0]["places"][0].asNumber())
      << easyRace << hardRace;
  // Nothing was stored: the next run in the same data folder is Normal again.
  EXPECT_EQ(RaceReport({}), normal);
}

TEST_F(DifficultyRunTest, AutopilotSkillIsNamedAndRepeatsPerSeed) {
  const std::string pinned = ReadFile(fs::path(FROSTWAKE_SOURCE_DIR) / "tests/app/data/oval_lap1_seed1_report.json");
  EXPECT_EQ(RaceReport({"--autopilot-skill", "1"}), pinned);
  const std::string weak = RaceReport({"--autopilot-skill", "0.5"});
  EXPECT_EQ(RaceReport({"--autopilot-skill", "0.5"}), weak);
  ASSERT_FALSE(weak.empty());
  JsonValue json = VoJSONExtensions::hashtableFromJson(weak);
  EXPECT_DOUBLE_EQ(json["autopilot_skill"].asNumber(), 0.5);
  // Not only the label: the race itself is another.
  JsonValue pinnedJson = VoJSONExtensions::hashtableFromJson(pinned);
  EXPECT_NE(VoJSONExtensions::toJson(json["races"][0].asObject()),
            VoJSONExtensions::toJson(pinnedJson["races"][0].asObject()));
}

// The weaker the autopilot, the longer its race: a lap of the Oval at falling skills.
TEST_F(DifficultyRunTest, WeakerAutopilotTakesLongerOverALap) {
  double last = 0.0;
  for (const char* skill : {"1", "0.75", "0.5"}) {
    const std::string report = RaceReport({"--autopilot-skill", skill});
    ASSERT_FALSE(report.empty()) << skill;
    JsonValue json = VoJSONExtensions::hashtableFromJson(report);
    const double seconds = json["races"][0]["race_seconds"].asNumber();
    EXPECT_GT(seconds, last) << skill << "\n" << report;
    last = seconds;
  }
}

TEST_F(DifficultyRunTest, BadLevelExitsWithStatus2) {
  const testsupport::RunResult run = testsupport::Run(
      {FROSTWAKE_BINARY, "--headless", "--difficulty", "insane", "--data-dir", dir.string()}, {{}, dir / "log.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(ReadFile(dir / "log.txt").find("--difficulty"), std::string::npos);
}

}  // namespace
}  // namespace frostwake
