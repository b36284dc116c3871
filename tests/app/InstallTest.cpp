// The game as a desktop install: `cmake --install` of this build into a fresh prefix gives the
// program, its data, a desktop entry and the icon, and the installed game races from any working
// folder on its installed data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/scene/Log.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("frostwake-install-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "elsewhere");
  }
  void TearDown() override { fs::remove_all(root); }

  // The installed program, run from a folder that has nothing to do with the game.
  int RunInstalled(const std::vector<std::string>& inArgs, const fs::path& inOutput) {
    std::vector<std::string> args = {(root / "prefix" / "bin" / "frostwake").string()};
    args.insert(args.end(), inArgs.begin(), inArgs.end());
    pid_t pid = testsupport::Spawn(args, {root / "elsewhere", inOutput, {"FROSTWAKE_ASSETS", "DISPLAY"}});
    return testsupport::WaitFor(pid, 300.0);
  }

  fs::path root;
};

// One test, one install: installing writes the build's install manifest, which two installs at once
// would share.
TEST_F(InstallTest, InstalledGameRacesFromAnyFolderOnItsInstalledData) {
  const fs::path prefix = root / "prefix";
  pid_t install =
      testsupport::Spawn({FROSTWAKE_CMAKE_COMMAND, "--install", FROSTWAKE_BUILD_DIR, "--prefix", prefix.string()},
                         {{}, root / "install.txt", {}});
  ASSERT_EQ(testsupport::WaitFor(install, 300.0), 0) << ReadFile(root / "install.txt");

  // The program, its data, the desktop entry and the icon, in their desktop places.
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "frostwake"));
  for (const char* track : {"Oval", "Infinity", "OvalUp", "LoopForest", "Cliff", "Peak"})
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "frostwake" / "tracks" / (std::string(track) + ".json")))
        << track;
  EXPECT_FALSE(fs::exists(prefix / "share" / "frostwake" / "desktop"));
  const std::string desktop = ReadFile(prefix / "share" / "applications" / "frostwake.desktop");
  for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=frostwake", "Icon=frostwake"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;
  const std::string icon = ReadFile(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "frostwake.png");
  ASSERT_GT(icon.size(), 24u);
  EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // The header's width and height, big-endian: the 256 pixel size its folder promises.
  EXPECT_EQ(icon.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8));

  ASSERT_EQ(RunInstalled({"--version"}, root / "version.txt"), 0);
  EXPECT_EQ(ReadFile(root / "version.txt"), "frostwake " FROSTWAKE_VERSION "\n");

  const fs::path data = root / "race-data", report = root / "report.json";
  ASSERT_EQ(RunInstalled({"--headless", "--autopilot", "--race", "Oval", "--laps", "1", "--data-dir", data.string(),
                          "--report", report.string()},
                         root / "race.txt"),
            0)
      << ReadFile(root / "race.txt");
  EXPECT_NE(ReadFile(report).find("\"finished\":true"), std::string::npos) << ReadFile(report);
  // It raced on its own data, not on the source tree it was built from.
  const std::string log = ReadFile(data / fw::LogFile::kName);
  EXPECT_NE(log.find("Assets: " + fs::canonical(prefix / "share" / "frostwake").string()), std::string::npos) << log;
  EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

}  // namespace
}  // namespace frostwake
