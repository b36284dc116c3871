// The scene flow end to end: the game binary walking Splash -> Hub, and the whole menu flow in
// process, driven by scripted keys and a click on the advert.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Game.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "support/ChildProcess.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::vector<std::string> lines;
};

RunResult RunGameBinary(std::vector<std::string> inArgs) {
  inArgs.insert(inArgs.begin(), FROSTWAKE_BINARY);
  const testsupport::RunResult run = testsupport::Run(inArgs);
  RunResult result;
  result.status = run.status;
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);) result.lines.push_back(line);
  return result;
}

std::vector<std::string> SceneLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind("Scene: ", 0) == 0) out.push_back(l);
  return out;
}

TEST(SceneFlowBinaryTest, SplashOpensTheHubAfterOneSecond) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-flow-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // 0.9 s: still on the splash; 3 s: in the hub, and nothing else happened.
  RunResult early = RunGameBinary({"--headless", "--max-seconds", "0.9", "--data-dir", dir.string()});
  EXPECT_EQ(early.status, 0);
  EXPECT_EQ(SceneLines(early.lines), (std::vector<std::string>{"Scene: Splash"}));
  RunResult run = RunGameBinary({"--headless", "--max-seconds", "3", "--data-dir", dir.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(SceneLines(run.lines), (std::vector<std::string>{"Scene: Splash", "Scene: Hub"}));
  for (const auto& l : run.lines) EXPECT_EQ(l.find("rror"), std::string::npos) << l;
  fs::remove_all(dir);
}

TEST(SceneFlowBinaryTest, AutopilotMovesOnFromTheHubToTheFirstRace) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-flow-ap-" + std::to_string(::getpid()));
  RunResult run = RunGameBinary({"--headless", "--autopilot", "--max-seconds", "4", "--data-dir", dir.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(SceneLines(run.lines), (std::vector<std::string>{"Scene: Splash", "Scene: Hub", "Scene: PreRace",
                                                             "Scene: Loader", "Scene: Oval"}));
  fs::remove_all(dir);
}

// The game in process: the loop as the binary runs it.
class SceneFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    LoomDeck::Reset();
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    loop.AddSubsystem(&audio);
    RegisterContent();
    fw::SceneManager::LoadSceneNow(world, kFirstScene);
  }
  void TearDown() override {
    loop.Shutdown();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::SceneManager::Clear();
    fw::Input::Reset();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }
  void Seconds(double s) {
    int frames = static_cast<int>(s * 30.0 + 0.5);
    for (int i = 0; i < frames; ++i) loop.Frame(1.0f / 30.0f);
  }
  // A press and release of a key, as a player taps it; Return presses the focused button, whose
  // action follows its click sound by 0.2 s.
  void Tap(int key) {
    fw::Input::scripted().Press(key);
    Seconds(0.1);
    fw::Input::scripted().Release(key);
    Seconds(0.3);
  }
  const std::string& Scene() { return fw::SceneManager::activeSceneName(); }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::AudioSystem audio;
};

TEST_F(SceneFlowTest, SplashWaitsOneSecond) {
  // The wait starts in the first frame and the hub opens between frames once it is over.
  Seconds(1.0);
  EXPECT_EQ(Scene(), "Splash");
  Seconds(2.0 / 30.0);
  EXPECT_EQ(Scene(), "Hub");
  EXPECT_FALSE(fw::Screen::sleepAllowed());
}

TEST_F(SceneFlowTest, FirstRunGoesThroughTheLoaderToTheGateTutorial) {
  Seconds(1.1);
  Tap(fw::kKeyReturn);
  ASSERT_EQ(Scene(), "PreRace");
  Tap(fw::kKeyEscape);
  ASSERT_EQ(Scene(), "Hub");
  Tap(fw::kKeyReturn);
  Tap(fw::kKeyReturn);
  Seconds(0.15);  // the button's click delay
  EXPECT_EQ(Scene(), "Loader");
  EXPECT_TRUE(GameRace::sIsGate);
  EXPECT_EQ(GameRace::sLapCount, 5);
  Seconds(0.3);
  EXPECT_EQ(Scene(), "Oval");
  // The track scene holds its race.
  EXPECT_NE(Game::Instance(), nullptr);
  Seconds(1.0);
  EXPECT_EQ(Scene(), "Oval");
}

TEST_F(SceneFlowTest, EarlySeasonRaceGoesStraightToTheTrackOnTheDesktop) {
  RaceSchedule::SetIsTutorialGateShown(true);
  RaceSchedule::SetIsTutorialRaceShown(true);
  VoMathEncryption::SetInt(RaceSchedule::kRaceKey, 2);
  Seconds(1.1);
  Tap(fw::kKeyReturn);
  Tap(fw::kKeyReturn);
  Seconds(0.15);  // the button's click delay
  EXPECT_FALSE(LoomDeck::isAdPending());
  EXPECT_TRUE(fw::LogCapture::Contains("ad before race"));
  Seconds(0.4);
  EXPECT_EQ(Scene(), "Infinity");
  EXPECT_TRUE(RaceSchedule::isCurrentRaceRaced());
}

TEST_F(SceneFlowTest, EarlySeasonRaceWaitsForTheAdvertClickOnThePhones) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  RaceSchedule::SetIsTutorialGateShown(true);
  RaceSchedule::SetIsTutorialRaceShown(true);
  VoMathEncryption::SetInt(RaceSchedule::kRaceKey, 2);
  Seconds(1.1);
  Tap(fw::kKeyReturn);
  Tap(fw::kKeyReturn);
  Seconds(0.15);  // the button's click delay
  EXPECT_EQ(Scene(), "PreRace");
  EXPECT_TRUE(LoomDeck::isAdPending());
  Seconds(1.0);
  EXPECT_EQ(Scene(), "PreRace");
  LoomDeck::DismissAd();                 // the player's click on it
  EXPECT_TRUE(LoomDeck::isAdPending());  // until the service's report has run, next frame
  Seconds(0.4);
  EXPECT_FALSE(LoomDeck::isAdPending());
  EXPECT_EQ(Scene(), "Infinity");
  EXPECT_TRUE(RaceSchedule::isCurrentRaceRaced());

  // Abandoned: the next visit of the pre-race screen counts it as run.
  fw::SceneManager::LoadScene("PreRace");
  Seconds(0.1);
  EXPECT_EQ(RaceSchedule::currentRace(), 3);
  fw::SceneManager::LoadScene("PreRace");
  Seconds(0.1);
  EXPECT_EQ(RaceSchedule::currentRace(), 3);
}

TEST_F(SceneFlowTest, ResultsAfterTheLastRaceGoBackToTheHub) {
  RaceSchedule::SetIsTutorialGateShown(true);
  RaceSchedule::SetIsTutorialRaceShown(true);
  VoMathEncryption::SetInt(RaceSchedule::kRaceKey, 23);
  Seconds(1.1);
  fw::SceneManager::LoadScene("Results");
  Seconds(0.2);
  // The race's panel, the standings, the season's end: each Next after its click delay.
  for (int panel = 0; panel < 3; ++panel) {
    Tap(fw::kKeyReturn);
    Seconds(0.2);
  }
  EXPECT_EQ(Scene(), "Hub");
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
}

}  // namespace
}  // namespace frostwake
