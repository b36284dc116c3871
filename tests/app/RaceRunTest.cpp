// A whole race, headless, through the game binary: the autopilot drives the player's racer over
// three laps of "Oval" and the report holds every racer's official place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/RaceReport.h"
#include "game/persistence/JsonValue.h"
#include "game/persistence/VoJSONExtensions.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

// Each test gets a directory of its own, which serves as the game's data directory and also holds
// its log and reports. The store in it outlives a run, so a second run in the same test starts
// from what the first one saved unless the test removes "prefs" in between.
class RaceRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart test processes running at once, and the test's name keeps apart
    // the tests of one process.
    dir = fs::temp_directory_path() / ("frostwake-race-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Gives back the game's exit status. The binary has to come first, as the program to start, and
  // the output lands in log.txt, which the tests print when a run fails.
  int Run(std::vector<std::string> inArgs) {
    inArgs.insert(inArgs.begin(), FROSTWAKE_BINARY);
    inArgs.insert(inArgs.end(), {"--data-dir", dir.string()});
    return testsupport::Run(inArgs, {{}, dir / "log.txt"}).status;
  }
  fs::path dir;
};

TEST_F(RaceRunTest, AutopilotRaceOnOvalEndsWithTenOfficialPlaces) {
  const fs::path report = dir / "report.json";
  // No seed is passed, so the seed of 1 expected below is the game's default.
  ASSERT_EQ(Run({"--headless", "--autopilot", "--race", "Oval", "--laps", "3", "--report", report.string()}), 0)
      << ReadFile(dir / "log.txt");
  JsonValue json = VoJSONExtensions::hashtableFromJson(ReadFile(report));
  ASSERT_TRUE(json.isObject()) << ReadFile(report);
  EXPECT_EQ(json["seed"].asNumber(), 1.0);
  ASSERT_EQ(json["races"].asArray().size(), 1u);
  const JsonValue& race = json["races"][0];
  EXPECT_EQ(race["track"].asString(), "Oval");
  // The fallback is the opposite of what is expected, so a field missing from the report fails
  // here instead of passing as false.
  EXPECT_FALSE(race["gate"].asBool(true));
  EXPECT_EQ(race["laps"].asNumber(), 3.0);
  EXPECT_FALSE(race["tutorial"].asBool(true));
  EXPECT_TRUE(race["finished"].asBool());
  EXPECT_GT(race["race_seconds"].asNumber(), 10.0);
  EXPECT_GT(race["race_distance"].asNumber(), 0.0);

  std::vector<int> places;
  for (const JsonValue& p : race["places"].asArray()) places.push_back(static_cast<int>(p.asNumber()));
  ASSERT_EQ(places.size(), 10u) << ReadFile(report);
  // Sorted, the places must read 1 to 10: every place is given once, with no ties and no gaps. The
  // size was asserted first because the loop indexes ten entries.
  std::vector<int> sorted = places;
  std::sort(sorted.begin(), sorted.end());
  for (int k = 0; k < 10; ++k) EXPECT_EQ(sorted[static_cast<size_t>(k)], k + 1);
  EXPECT_EQ(race["distances"].asArray().size(), 10u);
  ASSERT_EQ(race["dead"].asArray().size(), 10u);
  // The player finished the race, so is ranked among the living by distance.
  EXPECT_FALSE(race["dead"][0].asBool(true));
  EXPECT_EQ(json["season"]["points"].asArray().size(), 10u);
}

TEST_F(RaceRunTest, SameSeedSameRaceToTheByte) {
  const fs::path a = dir / "a.json", b = dir / "b.json";
  ASSERT_EQ(Run({"--headless", "--autopilot", "--race", "Oval", "--laps", "1", "--seed", "5", "--report", a.string()}),
            0);
  // Without this the second run would start from the store the first one left, not from the same
  // first-run state.
  fs::remove(dir / "prefs");
  ASSERT_EQ(Run({"--headless", "--autopilot", "--race", "Oval", "--laps", "1", "--seed", "5", "--report", b.string()}),
            0);
  EXPECT_EQ(ReadFile(a), ReadFile(b));
  // Two equal reports of a race that never finished would pass the comparison alone.
  EXPECT_NE(ReadFile(a).find("\"finished\":true"), std::string::npos);
}

// A racer's distance is kept as it crosses the line for the last time: the run cut short after the
// player's finish and the whole run (on past it to the results) report the same distance for every
// racer home by then, and that distance is the race's length.
TEST_F(RaceRunTest, FinishedRacersKeepTheirDistanceAtTheLine) {
  const std::vector<std::string> race = {"--headless", "--autopilot", "--race", "Oval", "--laps", "2", "--seed", "3"};
  // Runs the same seeded race from an empty store, with extra arguments and a report file of its
  // own. The status is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  auto reportOf = [&](const std::string& inName, std::vector<std::string> inExtra) {
    std::vector<std::string> args = race;
    args.insert(args.end(), inExtra.begin(), inExtra.end());
    args.insert(args.end(), {"--report", (dir / inName).string()});
    fs::remove(dir / "prefs");
    EXPECT_EQ(Run(args), 0) << ReadFile(dir / "log.txt");
    return VoJSONExtensions::hashtableFromJson(ReadFile(dir / inName));
  };
  // The whole race goes first: its log gives the time at which to cut the second run, and must be
  // read before that run writes to the same log.txt.
  JsonValue whole = reportOf("whole.json", {});
  // The run's game time, from its last line; the player finished 3 s before its end.
  const std::string log = ReadFile(dir / "log.txt");
  // The last match is the closing line; the 10 skips the length of "Headless: ", and stod stops at
  // the first character after the number.
  const size_t at = log.rfind("Headless: ");
  ASSERT_NE(at, std::string::npos) << log;
  const double end = std::stod(log.substr(at + 10));
  // Halfway through those 3 s: if the run ended at 60, the player finished at 57 and the cut comes
  // at 58.5.
  JsonValue cut = reportOf("cut.json", {"--max-seconds", std::to_string(end - 1.5)});
  const JsonValue& a = whole["races"][0];
  const JsonValue& b = cut["races"][0];
  ASSERT_EQ(a["places"].asArray().size(), 10u);
  ASSERT_EQ(b["distances"].asArray().size(), 10u);
  const double length = a["race_distance"].asNumber();
  const double player = a["places"][0].asNumber();
  int home = 0;
  for (size_t k = 0; k < 10; ++k) {
    if (a["places"][k].asNumber() > player) continue;  // not yet home when the player was
    ++home;
    // Compared exactly: a distance still growing after the line would differ between the two runs.
    EXPECT_EQ(a["distances"][k].asNumber(), b["distances"][k].asNumber()) << "racer " << k;
    EXPECT_NEAR(a["distances"][k].asNumber(), length, 15.0) << "racer " << k;
  }
  // With the player fourth, places 1 to 4 are compared and 5 to 10 skipped, so four racers must be
  // counted.
  EXPECT_EQ(home, static_cast<int>(player));
}

TEST_F(RaceRunTest, OneOffRaceOnAFirstRunIsNoTutorialAndLeavesTheSeasonAlone) {
  const fs::path report = dir / "report.json";
  ASSERT_EQ(Run({"--headless", "--autopilot", "--race", "Cliff", "--laps", "1", "--report", report.string()}), 0)
      << ReadFile(dir / "log.txt");
  JsonValue json = VoJSONExtensions::hashtableFromJson(ReadFile(report));
  const JsonValue& race = json["races"][0];
  EXPECT_EQ(race["track"].asString(), "Cliff");
  EXPECT_FALSE(race["tutorial"].asBool(true));
  EXPECT_EQ(race["race_index"].asNumber(), -1.0);
  EXPECT_EQ(race["places"].asArray().size(), 10u);
  // The fallback of -1 tells a missing index from a real 0.
  EXPECT_EQ(json["season"]["race_index"].asNumber(-1), 0.0);
  EXPECT_TRUE(json["season"]["standings"].asArray().empty());
  // The season has not moved: its first race is still to come, and no tutorial was counted as played.
  std::string prefs = ReadFile(dir / "prefs");
  EXPECT_EQ(prefs.find("TutoiralGate\t1"), std::string::npos) << prefs;
}

TEST_F(RaceRunTest, PhoneRaceSteersThroughTheTouchControl) {
  const fs::path report = dir / "report.json";
  ASSERT_EQ(Run({"--headless", "--autopilot", "--platform", "android", "--race", "Oval", "--laps", "1", "--report",
                 report.string()}),
            0);
  JsonValue json = VoJSONExtensions::hashtableFromJson(ReadFile(report));
  const JsonValue& race = json["races"][0];
  EXPECT_TRUE(race["finished"].asBool());
  EXPECT_FALSE(race["dead"][0].asBool(true));
  EXPECT_EQ(race["places"].asArray().size(), 10u);
}

TEST_F(RaceRunTest, UnknownTrackSceneIsRefused) {
  // The time limit ends the run should the name be accepted, so the test fails on the status
  // instead of racing on.
  EXPECT_EQ(Run({"--headless", "--race", "Nowhere", "--max-seconds", "1"}), 2);
  EXPECT_NE(ReadFile(dir / "log.txt").find("Nowhere"), std::string::npos);
}

// No game runs here: a report filled by hand is written out and parsed back.
TEST(RaceReportJson, EscapesTextAndWritesEveryField) {
  RaceReport report;
  report.seed = 9;
  RaceRecord r;
  // A quote, a backslash and a newline all need escaping in JSON; the parsed text must equal the
  // original.
  r.track = "Odd \"name\"\\\n";
  r.places = {2, 1};
  r.distances = {10.5f, 20.25f};
  r.dead = {false, true};
  r.raceSeconds = std::numeric_limits<double>::infinity();  // written as 0: JSON has no infinity
  report.races.push_back(r);
  report.season.standings.push_back({3, std::vector<int>(10, 4), std::vector<int>(10, 1)});
  JsonValue json = VoJSONExtensions::hashtableFromJson(report.ToJson());
  ASSERT_TRUE(json.isObject()) << report.ToJson();
  EXPECT_EQ(json["races"][0]["track"].asString(), r.track);
  EXPECT_EQ(json["races"][0]["places"][1].asNumber(), 1.0);
  EXPECT_TRUE(json["races"][0]["dead"][1].asBool());
  // The index was never set above, so this is the record's default, the same -1 a one-off race
  // reports.
  EXPECT_EQ(json["races"][0]["race_index"].asNumber(), -1.0);
  EXPECT_EQ(json["races"][0]["race_seconds"].asNumber(-1), 0.0);
  EXPECT_EQ(json["season"]["standings"][0]["race_index"].asNumber(), 3.0);
  EXPECT_EQ(json["season"]["standings"][0]["points"].size(), 10u);
  EXPECT_EQ(json["season"]["standings"][0]["places"][9].asNumber(), 1.0);
  for (const char* key : {"race_index", "points", "place", "high_score", "high_place", "seasons", "standings"})
    EXPECT_FALSE(json["season"][key].isNull()) << key;
}

}  // namespace
}  // namespace frostwake
