// The computer racers over two laps of every track, headless, through the game binary: a clean
// race keeps every racer alive, gives ten different places and leaves no opponent far behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/tracks/TrackScenes.h"
#include "game/persistence/JsonValue.h"
#include "game/persistence/VoJSONExtensions.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

// The parameter is the scene name of a track, so each track passes or fails as a test of its own.
class ComputerRacersTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ComputerRacersTest, TwoLapRaceIsClean) {
  const std::string track = GetParam();
  fs::path dir = fs::temp_directory_path() / ("frostwake-ai-" + std::to_string(::getpid()) + "-" + track);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path report = dir / "report.json";
  // The fixed seed keeps the race from changing between runs, and the autopilot takes the player's
  // place.
  const testsupport::RunResult run =
      testsupport::Run({FROSTWAKE_BINARY, "--headless", "--autopilot", "--seed", "1", "--race", track, "--laps", "2",
                        "--report", report.string(), "--data-dir", dir.string()},
                       {{}, dir / "log.txt"});
  // Without a clean exit the report may not exist. A failed ASSERT leaves the test before the
  // clean-up, so the folder and its log stay behind to be read.
  ASSERT_EQ(run.status, 0) << run.output;

  JsonValue json = VoJSONExtensions::hashtableFromJson(ReadFile(report));
  ASSERT_TRUE(json.isObject()) << ReadFile(report);
  const JsonValue& race = json["races"][0];
  EXPECT_TRUE(race["finished"].asBool(false));
  const auto& places = race["places"].asArray();
  const auto& dead = race["dead"].asArray();
  const auto& distances = race["distances"].asArray();
  // The sizes are asserted because the loop below indexes up to 9.
  ASSERT_EQ(places.size(), 10u);
  ASSERT_EQ(dead.size(), 10u);
  ASSERT_EQ(distances.size(), 10u);
  std::set<int> distinct;
  for (const auto& p : places) distinct.insert(static_cast<int>(p.asNumber()));
  // Ten different whole numbers with lowest 1 and highest 10 can only be 1 to 10, so no place is
  // shared or skipped.
  EXPECT_EQ(distinct.size(), 10u);
  EXPECT_EQ(*distinct.begin(), 1);
  EXPECT_EQ(*distinct.rbegin(), 10);
  const double player = distances[0].asNumber();
  for (size_t k = 0; k < 10; ++k) {
    // The default is true, so an entry that is not a boolean counts as a death instead of passing
    // unnoticed.
    EXPECT_FALSE(dead[k].asBool(true)) << "racer " << k << " died on " << track;
    if (k > 0) {
      // Entry 0 is the player: if it covered 3000, each opponent needs more than 1500.
      EXPECT_GT(distances[k].asNumber(), player / 2) << "racer " << k << " fell far behind on " << track;
    }
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, ComputerRacersTest, ::testing::ValuesIn(kTrackScenes));

}  // namespace
}  // namespace frostwake
