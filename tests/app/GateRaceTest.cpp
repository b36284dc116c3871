// The built game runs a gate race on its own: the autopilot rides through all ten gates.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "support/ReadFile.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

TEST(GateRaceTest, AutopilotPassesAllTenGatesOnOval) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-gate-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path report = dir / "report.json";
  std::string cmd = std::string(FROSTWAKE_BINARY) + " --headless --autopilot --race Oval --gate --report '" +
                    report.string() + "' --data-dir '" + dir.string() + "' --max-seconds 600 2>'" +
                    (dir / "log").string() + "'";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir / "log");

  const std::string json = ReadFile(report);
  ASSERT_FALSE(json.empty());
  EXPECT_NE(json.find("\"track\":\"Oval\",\"gate\":true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"gates_hit\":10,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"finished\":true"), std::string::npos) << json;
  // A gate race has no places.
  EXPECT_NE(json.find("\"places\":[]"), std::string::npos) << json;
  fs::remove_all(dir);
}

}  // namespace
