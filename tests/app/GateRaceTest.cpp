// The built game runs a gate race on its own: the autopilot rides through all ten gates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/persistence/JsonValue.h"
#include "game/persistence/VoJSONExtensions.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

TEST(GateRaceTest, AutopilotPassesAllTenGatesOnOval) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-gate-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path report = dir / "report.json";
  const testsupport::RunResult run =
      testsupport::Run({FROSTWAKE_BINARY, "--headless", "--autopilot", "--race", "Oval", "--gate", "--report",
                        report.string(), "--data-dir", dir.string(), "--max-seconds", "600"},
                       {{}, dir / "log"});
  EXPECT_EQ(run.status, 0) << run.output;

  const std::string text = ReadFile(report);
  frostwake::JsonValue json = frostwake::VoJSONExtensions::hashtableFromJson(text);
  ASSERT_EQ(json["races"].size(), 1u) << text;
  const frostwake::JsonValue& race = json["races"][0];
  EXPECT_EQ(race["track"].asString(), "Oval");
  EXPECT_TRUE(race["gate"].asBool());
  EXPECT_EQ(race["gates_hit"].asNumber(), 10.0) << text;
  EXPECT_TRUE(race["finished"].asBool());
  // A gate race has no places.
  EXPECT_TRUE(race["places"].isArray());
  EXPECT_EQ(race["places"].size(), 0u);
  // But, as in a lap race, every racer's distance and death: the player first, then the nine carriers.
  ASSERT_EQ(race["distances"].size(), 10u) << text;
  ASSERT_EQ(race["dead"].size(), 10u) << text;
  for (size_t k = 0; k < 10; ++k) {
    EXPECT_GT(race["distances"][k].asNumber(), 1000.0) << k;
    EXPECT_FALSE(race["dead"][k].asBool(true)) << k;
  }
  // The player rode the race's length, through all ten gates.
  EXPECT_GE(race["distances"][0].asNumber(), race["race_distance"].asNumber()) << text;
  EXPECT_EQ(race["difficulty"].asString(), "normal");
  fs::remove_all(dir);
}

}  // namespace

namespace {

// LoopForest's course passes through a loop: a carrier due to start at its top must not drop off and
// fall for the whole race. A few seconds in, every carrier is on its way along the course.
TEST(GateRaceTest, EveryCarrierOnLoopForestDrivesAlongTheCourse) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-gate-loop-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path report = dir / "report.json";
  const testsupport::RunResult run =
      testsupport::Run({FROSTWAKE_BINARY, "--headless", "--autopilot", "--race", "LoopForest", "--gate", "--report",
                        report.string(), "--data-dir", dir.string(), "--max-seconds", "12"},
                       {{}, dir / "log"});
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string text = ReadFile(report);
  frostwake::JsonValue json = frostwake::VoJSONExtensions::hashtableFromJson(text);
  ASSERT_EQ(json["races"].size(), 1u) << text;
  const frostwake::JsonValue& race = json["races"][0];
  ASSERT_EQ(race["distances"].size(), 10u) << text;
  for (size_t k = 1; k < 10; ++k) EXPECT_GT(race["distances"][k].asNumber(), 100.0) << "carrier " << k << ": " << text;
  fs::remove_all(dir);
}

}  // namespace
