// The game binary stopped the hard way: killed with SIGKILL just after a race's standings, or closed in
// the season's last race. What the player earned must be in the store the next run reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/race/RaceSchedule.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

class ProgressKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = fs::temp_directory_path() / ("frostwake-progress-kill-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
    fs::create_directories(mDir);
    fw::LogCapture::SetEcho(false);
  }
  void TearDown() override {
    fw::Prefs::Reset();
    fs::remove_all(mDir);
  }

  fs::path Data() const { return mDir / "data"; }
  std::vector<std::string> Game(std::vector<std::string> inArgs) const {
    std::vector<std::string> args = {FROSTWAKE_BINARY, "--headless", "--data-dir", Data().string()};
    args.insert(args.end(), inArgs.begin(), inArgs.end());
    return args;
  }
  // The store as the next run reads it.
  void ReadStore() {
    fw::Prefs::Reset();
    ASSERT_TRUE(fw::Prefs::Open(Data().string()));
  }
  static int Stored(const std::string& inKey) { return VoMathEncryption::GetInt(inKey, -1); }

  fs::path mDir;
};

TEST_F(ProgressKillTest, AKillAfterARaceKeepsItsPointsBesideTheNextRace) {
  // The autopilot plays the two tutorials, then the season's first race; once the loader opens after
  // that race's results, its standings have been shown and the season has moved on.
  const fs::path out = mDir / "out.txt";
  pid_t pid = testsupport::Spawn(Game({"--autopilot"}), {.output = out});
  bool passed = false;
  for (int i = 0; i < 6000 && !passed && testsupport::IsRunning(pid); ++i) {
    const std::string log = testsupport::ReadFile(out);
    size_t results = 0;
    for (int n = 0; n < 3 && results != std::string::npos; ++n) results = log.find("Scene: Results", results + 1);
    passed = results != std::string::npos && log.find("Scene: Loader", results) != std::string::npos;
    if (!passed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  testsupport::WaitFor(pid, 30);
  ASSERT_TRUE(passed) << testsupport::ReadFile(out);

  ReadStore();
  EXPECT_EQ(Stored(RaceSchedule::kRaceKey), 1);
  int field = 0;
  for (int k = 0; k < RaceSchedule::kRacerCount; ++k) field += Stored(RaceSchedule::RacerPointsKey(k));
  // A Gate Chase: the player's gates and the racers' draws, at least the player's ten gates' worth.
  EXPECT_GT(Stored("Racer0Points"), 0);
  EXPECT_GE(field, Stored("Racer0Points"));
  EXPECT_GE(Stored("Racer0Place"), 1);
  EXPECT_LE(Stored("Racer0Place"), 10);
}

TEST_F(ProgressKillTest, ClosingTheGameInTheLastRaceStillEndsTheSeasonWithItsRecords) {
  // A season at its last race, 150 points earned.
  ASSERT_TRUE(fw::Prefs::Open(Data().string()));
  fw::Prefs::SetInt(RaceSchedule::kTutorialGateKey, 1);
  fw::Prefs::SetInt(RaceSchedule::kTutorialRaceKey, 1);
  VoMathEncryption::SetInt(RaceSchedule::kRaceKey, 23);
  VoMathEncryption::SetInt("Racer0Points", 150);
  VoMathEncryption::SetInt("Racer0Place", 2);
  VoMathEncryption::SetInt("Racer1Points", 170);
  ASSERT_TRUE(fw::Prefs::Save());
  fw::Prefs::Reset();

  // Into the last race, and closed in it (the run's time ends it as closing the window does).
  const fs::path out = mDir / "out.txt";
  ASSERT_EQ(
      testsupport::WaitFor(testsupport::Spawn(Game({"--autopilot", "--max-seconds", "25"}), {.output = out}), 300), 0)
      << testsupport::ReadFile(out);
  ASSERT_NE(testsupport::ReadFile(out).find("Scene: Peak"), std::string::npos) << testsupport::ReadFile(out);
  ReadStore();
  ASSERT_EQ(Stored(RaceSchedule::kRaceKey), 23);

  // The next start counts that race as run, which ends the season: a season run stops on that hub.
  ASSERT_EQ(testsupport::WaitFor(
                testsupport::Spawn(Game({"--autopilot", "--season", "--max-seconds", "60"}), {.output = out}), 300),
            0)
      << testsupport::ReadFile(out);
  EXPECT_NE(testsupport::ReadFile(out).find("SeasonRun: the season is over"), std::string::npos);
  ReadStore();
  EXPECT_EQ(Stored(RaceSchedule::kRaceKey), 0);
  EXPECT_EQ(Stored("Season"), 1);
  EXPECT_EQ(Stored("HighScore"), 150);
  EXPECT_EQ(Stored("HighPlace"), 2);
  EXPECT_EQ(Stored("Racer0Points"), 0);
  EXPECT_NE(fw::Prefs::GetString("LocalLeaderboard").find("1,150,2"), std::string::npos);
}

}  // namespace
}  // namespace frostwake
