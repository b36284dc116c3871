// SIGTERM and SIGINT stop a headless race as closing the window would: the run saves the settings
// store and exits 0, instead of dying with its progress unsaved.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/scene/Log.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

class SignalTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("frostwake-signal-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Waits until the run's log shows the line, or the child has gone.
  bool WaitForLog(pid_t inPid, const std::string& inText) {
    for (int i = 0; i < 6000; ++i) {
      if (ReadFile(dir / fw::LogFile::kName).find(inText) != std::string::npos) return true;
      if (!testsupport::IsRunning(inPid)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  fs::path dir;
};

TEST_P(SignalTest, StopsARaceSavingTheStore) {
  // 99 laps: far longer than the test waits, so the signal lands mid-race.
  pid_t pid = testsupport::Spawn(
      {FROSTWAKE_BINARY, "--headless", "--autopilot", "--race", "Oval", "--laps", "99", "--data-dir", dir.string()},
      {{}, dir / "out.txt", {}});
  ASSERT_TRUE(WaitForLog(pid, "Scene: Oval")) << ReadFile(dir / "out.txt");
  ASSERT_FALSE(fs::exists(dir / "prefs")) << "the store was saved before the signal";
  ASSERT_EQ(::kill(pid, GetParam()), 0);
  EXPECT_EQ(testsupport::WaitFor(pid, 60.0), 0) << ReadFile(dir / "out.txt");
  const std::string name = GetParam() == SIGTERM ? "SIGTERM" : "SIGINT";
  EXPECT_NE(ReadFile(dir / fw::LogFile::kName).find(name + ": saving and quitting"), std::string::npos)
      << ReadFile(dir / "out.txt");
  const std::string prefs = ReadFile(dir / "prefs");
  EXPECT_FALSE(prefs.empty());
}

INSTANTIATE_TEST_SUITE_P(BothSignals, SignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "Term" : "Int"); });

}  // namespace
}  // namespace frostwake
