// A window run says when its first frame and the hub's first frame reached the screen; the start-up
// timing script reads these lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/StartupTiming.h"
#include "support/ChildProcess.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

// The milliseconds of the first line that begins so, or -1.
double MillisecondsOf(const std::string& inLog, const std::string& inLine) {
  size_t at = inLog.find(inLine);
  return at == std::string::npos ? -1.0 : std::atof(inLog.c_str() + at + inLine.size());
}

TEST(StartupTimingTest, WindowRunLogsItsFirstFrameAndTheHubsFirstFrame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window run";
  fs::path dir = fs::temp_directory_path() / ("frostwake-startup-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const testsupport::RunResult run = testsupport::Run(
      {FROSTWAKE_BINARY, "--max-seconds", "1.6", "--data-dir", (dir / "data").string()}, {{}, dir / "log"});
  std::string log = run.output;
  fs::remove_all(dir);
  if (log.find("cannot open a window") != std::string::npos) GTEST_SKIP() << log;
  ASSERT_EQ(run.status, 0) << log;

  double first = MillisecondsOf(log, StartupTiming::kFirstFrameLine);
  double hub = MillisecondsOf(log, StartupTiming::kHubFrameLine);
  ASSERT_GT(first, 0.0) << log;
  // The splash holds the screen for a second of game time before the hub opens.
  EXPECT_GT(hub, first + 900.0) << log;
  EXPECT_EQ(log.find(StartupTiming::kFirstFrameLine), log.rfind(StartupTiming::kFirstFrameLine)) << "logged once";
}

}  // namespace
}  // namespace frostwake
