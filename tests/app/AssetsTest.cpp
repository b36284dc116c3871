// Where the game finds its data, and what a run does when the data or a track is missing: one line
// naming every place looked in and status 1, never a window left black or a headless run spinning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/SceneLoadGuard.h"
#include "engine/platform/AssetFolder.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "game/race/RaceSchedule.h"
#include "support/ChildProcess.h"
#include "support/EngineState.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// A run that should stop at once gets this long before it counts as hanging; it takes a fraction of
// it even under the sanitizers.
constexpr double kPromptExit = 5.0;

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("frostwake-assets-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    if (const char* env = std::getenv(fw::AssetFolder::kEnvironment)) savedEnv = env;
    ::unsetenv(fw::AssetFolder::kEnvironment);
  }
  void TearDown() override {
    if (savedEnv.empty())
      ::unsetenv(fw::AssetFolder::kEnvironment);
    else
      ::setenv(fw::AssetFolder::kEnvironment, savedEnv.c_str(), 1);
    fw::AssetFolder::Reset();
    fs::remove_all(dir);
  }
  // A data folder holding the given track files copied from the source tree.
  fs::path MakeData(const std::string& inName, std::initializer_list<const char*> inTracks) {
    fs::path data = dir / inName;
    fs::create_directories(data / "tracks");
    for (const char* t : inTracks)
      fs::copy_file(fs::path(FROSTWAKE_SOURCE_DIR) / "data" / "tracks" / (std::string(t) + ".json"),
                    data / "tracks" / (std::string(t) + ".json"));
    return data;
  }
  // The game binary from an unrelated folder; its status, or -2 when it had to be stopped.
  int Run(const std::vector<std::string>& inArgs) {
    std::vector<std::string> args = {FROSTWAKE_BINARY, "--headless", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), inArgs.begin(), inArgs.end());
    fs::create_directories(dir / "elsewhere");
    pid_t pid = testsupport::Spawn(args, {dir / "elsewhere", dir / "out.txt", {fw::AssetFolder::kEnvironment}});
    return testsupport::WaitFor(pid, kPromptExit);
  }
  std::string Output() { return ReadFile(dir / "out.txt"); }
  fs::path dir;
  std::string savedEnv;
};

TEST_F(AssetsTest, LooksInOrderAndANamedFolderIsBinding) {
  const fs::path good = MakeData("good", {});
  const std::string missing = (dir / "missing").string();
  const std::string source = fw::AssetFolder::SourceTreeFolder();

  // Nothing named: the installed folder (none beside a test program), then the source tree.
  fw::AssetFolder::Lookup none = fw::AssetFolder::Find("");
  EXPECT_EQ(none.folder, source);
  ASSERT_EQ(none.tried.size(), 2u);
  EXPECT_NE(none.tried[0].find("(installed)"), std::string::npos);
  EXPECT_NE(none.tried[1].find("(source tree)"), std::string::npos);

  EXPECT_EQ(fw::AssetFolder::Find(good.string()).folder, good.string());
  ::setenv(fw::AssetFolder::kEnvironment, good.string().c_str(), 1);
  EXPECT_EQ(fw::AssetFolder::Find("").folder, good.string());
  // The command line wins over the environment.
  EXPECT_EQ(fw::AssetFolder::Find(source).folder, source);

  // A named folder that is wrong is not quietly replaced by another one.
  for (bool fromEnvironment : {false, true}) {
    if (fromEnvironment) ::setenv(fw::AssetFolder::kEnvironment, missing.c_str(), 1);
    fw::AssetFolder::Lookup lookup = fw::AssetFolder::Find(fromEnvironment ? "" : missing);
    EXPECT_FALSE(lookup.found());
    ASSERT_EQ(lookup.tried.size(), 1u);
    EXPECT_NE(lookup.FailureMessage().find(missing), std::string::npos) << lookup.FailureMessage();
  }
}

TEST_F(AssetsTest, AFolderHoldsTheDataOnlyWithReadableTracks) {
  EXPECT_TRUE(fw::AssetFolder::Holds(MakeData("good", {}).string()));
  EXPECT_FALSE(fw::AssetFolder::Holds(""));
  EXPECT_FALSE(fw::AssetFolder::Holds((dir / "missing").string()));
  fs::create_directories(dir / "empty");
  EXPECT_FALSE(fw::AssetFolder::Holds((dir / "empty").string()));
  // A file where the folder should be.
  fs::create_directories(dir / "file");
  { std::ofstream(dir / "file" / "tracks") << "x"; }
  EXPECT_FALSE(fw::AssetFolder::Holds((dir / "file").string()));
  if (::geteuid() != 0) {  // root reads anything
    fs::path locked = MakeData("locked", {});
    fs::permissions(locked / "tracks", fs::perms::none);
    EXPECT_FALSE(fw::AssetFolder::Holds(locked.string()));
    fs::permissions(locked / "tracks", fs::perms::owner_all);
  }
}

TEST_F(AssetsTest, CommandLineTakesAFolderAndRefusesAnEmptyOne) {
  ParseResult r = ParseCommandLine({"--assets", "/opt/frostwake"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.assets, "/opt/frostwake");
  for (auto args : {std::vector<std::string>{"--assets"}, std::vector<std::string>{"--assets", ""}}) {
    ParseResult bad = ParseCommandLine(args);
    EXPECT_NE(bad.error.find("--assets"), std::string::npos) << bad.error;
  }
}

TEST_F(AssetsTest, FontComesFromTheDataFolderWhenItBringsOne) {
  const std::string system = fw::Font::FindDefaultFile(false);
  if (system.empty()) GTEST_SKIP() << "no DejaVu Sans on this machine";
  const fs::path data = MakeData("bundled", {});
  fw::AssetFolder::Use(data.string());
  EXPECT_EQ(fw::Font::FindDefaultFile(false), system);
  fs::create_directories(data / "fonts");
  fs::copy_file(system, data / "fonts" / "DejaVuSans.ttf");
  EXPECT_EQ(fw::Font::FindDefaultFile(false), (data / "fonts" / "DejaVuSans.ttf").string());
}

TEST_F(AssetsTest, MissingDataFolderExitsAtOnceNamingWhereItLooked) {
  const std::string missing = (dir / "no-such-folder").string();
  ASSERT_EQ(Run({"--race", "Oval", "--assets", missing}), 1) << Output();
  std::string out = Output();
  EXPECT_NE(out.find("frostwake: no game data"), std::string::npos) << out;
  EXPECT_NE(out.find(missing + " (--assets)"), std::string::npos) << out;
  // One line, and the same line in the run's log file.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NE(ReadFile(dir / "data" / fw::LogFile::kName).find(missing + " (--assets)"), std::string::npos);
}

TEST_F(AssetsTest, MissingTrackEndsAHeadlessRunWithStatus1) {
  const fs::path data = MakeData("partial", {"Infinity"});
  // Without the fix this run spun until the deadline: nothing to race, nothing to end it.
  ASSERT_EQ(Run({"--race", "Oval", "--autopilot", "--assets", data.string()}), 1) << Output();
  std::string out = Output();
  EXPECT_NE(out.find("no track file for scene \"Oval\" in " + (data / "tracks").string()), std::string::npos) << out;
  EXPECT_NE(out.find("SceneManager: scene \"Oval\" did not load"), std::string::npos) << out;
  EXPECT_NE(out.find("frostwake: stopping:"), std::string::npos) << out;
}

TEST_F(AssetsTest, EachRunKeepsItsLogAndThePreviousOne) {
  const std::string first = (dir / "first").string(), second = (dir / "second").string();
  ASSERT_EQ(Run({"--assets", first}), 1);
  ASSERT_EQ(Run({"--assets", second}), 1);
  std::string log = ReadFile(dir / "data" / fw::LogFile::kName);
  std::string previous = ReadFile(dir / "data" / fw::LogFile::kPreviousName);
  EXPECT_NE(log.find(second), std::string::npos) << log;
  EXPECT_EQ(log.find(first), std::string::npos) << log;
  EXPECT_NE(previous.find(first), std::string::npos) << previous;
  EXPECT_NE(log.find("frostwake " FROSTWAKE_VERSION), std::string::npos) << log;
}

// In a window a failed scene goes back to the hub, whose screen shows the message; a hub that fails
// has nowhere to go, and headless every failure ends the run.
class SceneLoadGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    fw::SceneManager::Register(RaceSchedule::kHubScene, [] {});
    fw::SceneManager::Register("Broken",
                               [] { fw::SceneManager::FailLoad("the track \"Broken\" could not be loaded"); });
    fw::SceneManager::Register("BrokenHub", [] {});
  }
  void TearDown() override {
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Application::ResetQuit();
  }
  fw::World world;
};

TEST_F(SceneLoadGuardTest, WindowGoesBackToTheHubWithTheMessage) {
  SceneLoadGuard guard(false);
  EXPECT_FALSE(fw::SceneManager::LoadSceneNow(world, "Broken"));
  guard.Check();
  EXPECT_EQ(fw::SceneManager::lastLoadError(), "the track \"Broken\" could not be loaded");
  EXPECT_EQ(fw::SceneManager::lastFailedScene(), "Broken");
  ASSERT_TRUE(fw::SceneManager::loadPending());
  EXPECT_TRUE(fw::SceneManager::PerformPendingLoad(world));
  EXPECT_EQ(fw::SceneManager::activeSceneName(), RaceSchedule::kHubScene);
  EXPECT_FALSE(fw::Application::quitRequested());
  EXPECT_EQ(guard.exitStatus(), 0);
  // The hub still has the message to show.
  EXPECT_FALSE(fw::SceneManager::lastLoadError().empty());
}

TEST_F(SceneLoadGuardTest, HeadlessFailureOrFailedHubEndsTheRunWithStatus1) {
  struct Case {
    bool headless;
    const char* failing;
  };
  for (Case c : {Case{true, "Broken"}, Case{true, "NoSuchScene"}, Case{false, RaceSchedule::kHubScene}}) {
    fw::Application::ResetQuit();
    if (std::string(c.failing) == RaceSchedule::kHubScene)
      fw::SceneManager::Register(RaceSchedule::kHubScene, [] { fw::SceneManager::FailLoad("no hub"); });
    SceneLoadGuard guard(c.headless);
    fw::SceneManager::LoadScene(c.failing);
    fw::SceneManager::PerformPendingLoad(world);
    guard.Check();
    EXPECT_TRUE(fw::Application::quitRequested()) << c.failing;
    EXPECT_EQ(guard.exitStatus(), 1) << c.failing;
  }
}

TEST_F(SceneLoadGuardTest, ASceneThatLoadsIsNoFailure) {
  SceneLoadGuard guard(true);
  EXPECT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
  guard.Check();
  EXPECT_FALSE(fw::Application::quitRequested());
  EXPECT_EQ(guard.exitStatus(), 0);
}

}  // namespace
}  // namespace frostwake
