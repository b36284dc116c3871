// The hub's free race played by hand: the pointer and the keys choose a track of the player's own, one
// lap at the hard level, the race runs one-off, its results count no points, and the hub comes back
// with the season, the tutorials and the level where they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameByHandFixture.h"
#include "app/SceneObjects.h"
#include "app/ScreenClicker.h"
#include "content/Content.h"
#include "content/tracks/PlayerTracks.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/frontend/FreeRace.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/persistence/VoStats.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

class FreeRaceByHandTest : public testing::GameByHandFixture {
 protected:
  void SetUp() override {
    GameByHandFixture::SetUp();
    dir = fs::temp_directory_path() / ("frostwake-free-race-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "tracks");
    fs::copy_file(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks/examples/Fjord.json", dir / "tracks/Fjord.json");
    PlayerTracks::Scan(dir.string());
    StartGame();
  }
  void TearDown() override {
    RacerAIDifficulty::SetCurrent(Difficulty::kNormal);
    PlayerTracks::Clear();
    GameByHandFixture::TearDown();
    fs::remove_all(dir);
  }

  // The button at inPath of the running scene once it can be pressed, or null.
  fw::GameObject* Pressable(const std::string& inPath) {
    fw::GameObject* button = nullptr;
    Until(
        [&] {
          button = SceneObject(Scene(), inPath);
          return button && ScreenClicker::IsPressable(*button);
        },
        5.0);
    return button;
  }
  // A player's click: the pointer to the button's centre, press, hold a frame, let go, and the
  // button's delayed action.
  bool Click(const std::string& inPath) {
    fw::GameObject* button = Pressable(inPath);
    if (!button) return false;
    ClickAt(*button, 12);
    return true;
  }
  void Tap(int inKey) { TapKey(inKey, 12); }
  bool Shown(const std::string& inPath) {
    fw::GameObject* g = SceneObject(Scene(), inPath);
    return g && g->activeInHierarchy();
  }
  std::string TextAt(const std::string& inPath) {
    fw::GameObject* g = SceneObject(Scene(), inPath);
    fw::Text* t = g ? g->GetComponent<fw::Text>() : nullptr;
    return t ? t->text : "(none)";
  }

  fs::path dir;
};

TEST_F(FreeRaceByHandTest, AnOwnTrackRacedOneOffFromTheHubAndBackWithTheSeasonUntouched) {
  const std::string safe = "Canvas/Safe area/";
  ASSERT_TRUE(Until([&] { return Scene() == "Hub"; }, 2.0));
  ASSERT_TRUE(Click(safe + "FreeRaceButton"));
  ASSERT_TRUE(Until([&] { return Scene() == RaceSchedule::kFreeRaceScene; }, 1.0)) << Scene();

  FreeRace* screen = world.FindObjectOfType<FreeRace>();
  ASSERT_NE(screen, nullptr);
  // The game's own tracks in season order, then the player's.
  ASSERT_EQ(screen->tracks().size(), RaceSchedule::kTracks.size() + 1);
  EXPECT_EQ(screen->tracks().front().scene, RaceSchedule::kTrackNames[0]);
  EXPECT_EQ(screen->tracks().back().scene, "Fjord");
  EXPECT_EQ(TextAt(safe + "TrackName"), RaceSchedule::kTrackPresentationName[0]);

  // Down the list to the last track: the list scrolls to keep it in view, its map shows alone.
  for (size_t i = 1; i < screen->tracks().size(); ++i) ASSERT_TRUE(Click(safe + "List/DownButton"));
  EXPECT_EQ(screen->chosenTrack(), static_cast<int>(RaceSchedule::kTracks.size()));
  EXPECT_EQ(TextAt(safe + "TrackName"), "Fjord");
  EXPECT_EQ(TextAt(safe + "List/Row4/Text"), "> Fjord <");
  fw::GameObject* map = world.FindObjectOfType<FreeRace>()->gameObject()->FindChild("Tracks/Fjord");
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->activeSelf());
  EXPECT_FALSE(screen->gameObject()->FindChild("Tracks/Oval")->activeSelf());
  // A row of the list picks its track; a Gate Chase hides the laps, which a chase does not use.
  ASSERT_TRUE(Click(safe + "List/Row0"));
  EXPECT_EQ(screen->chosenTrack(), 2);
  ASSERT_TRUE(Click(safe + "List/Row4"));
  ASSERT_TRUE(Click(safe + "Kind/KindButton"));
  EXPECT_TRUE(screen->isGate());
  EXPECT_EQ(TextAt(safe + "Laps/Value"), "10 gates");
  EXPECT_FALSE(Shown(safe + "Laps/UpButton"));
  ASSERT_TRUE(Click(safe + "Kind/KindButton"));
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(Click(safe + "Laps/DownButton"));  // never below one
  EXPECT_EQ(TextAt(safe + "Laps/Value"), "1 lap");
  ASSERT_TRUE(Click(safe + "Level/UpButton"));
  EXPECT_EQ(TextAt(safe + "Level/Value"), "Hard");

  // Return presses Race!, where the focus starts.
  Tap(fw::kKeyReturn);
  ASSERT_TRUE(Until([&] { return Scene() == "Fjord"; }, 3.0)) << Scene();
  const RaceToRun& race = RaceSchedule::raceToRun();
  EXPECT_TRUE(race.isOneOff());
  EXPECT_EQ(race.mTrackScene, "Fjord");
  EXPECT_EQ(race.mLaps, 1);
  EXPECT_FALSE(race.mIsGate);
  EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kHard);

  // Nobody steers: the panels clicked away, the race runs to its end.
  while (Scene() == "Fjord") {
    fw::GameObject* close = nullptr;
    ASSERT_TRUE(Until(
        [&] {
          if (Scene() != "Fjord") return true;
          auto* hud = world.FindObjectOfType<PlayerHudTutorial>();
          for (const char* panel :
               {PlayerHudTutorial::kControlsPath, PlayerHudTutorial::kGatePath, PlayerHudTutorial::kRacePath}) {
            fw::GameObject* b = hud ? hud->gameObject()->FindChild(std::string(panel) + "/CloseButton") : nullptr;
            if (b && ScreenClicker::IsPressable(*b)) close = b;
          }
          return close != nullptr;
        },
        300.0));
    if (close) Tap(fw::kKeyReturn);
  }
  ASSERT_EQ(Scene(), "Results");
  EXPECT_EQ(TextAt(safe + "Race/Results/PointText"), "Free race");
  EXPECT_FALSE(Shown(safe + "Race/ReRaceButton"));
  ASSERT_TRUE(Click(safe + "Race/NextButton"));
  ASSERT_TRUE(Until([&] { return Scene() == "Hub"; }, 2.0)) << Scene();

  // Nothing of the season moved: no points, no race counted, the tutorials still to come, the level
  // the player had.
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
  EXPECT_FALSE(RaceSchedule::isCurrentRaceRaced());
  EXPECT_FALSE(RaceSchedule::isTutorialGateShown());
  EXPECT_FALSE(RaceSchedule::isTutorialRaceShown());
  for (int k = 0; k < RaceSchedule::kRacerCount; ++k) {
    VoStatInt* points = VoStats::Instance()->GetIntStat(RaceSchedule::RacerPointsKey(k));
    EXPECT_EQ(points ? points->value() : 0, 0) << k;
  }
  EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kNormal);

  // Escape, or a gamepad's B, leaves the screen for the hub.
  ASSERT_TRUE(Click(safe + "FreeRaceButton"));
  ASSERT_TRUE(Until([&] { return Scene() == RaceSchedule::kFreeRaceScene; }, 1.0)) << Scene();
  Tap(fw::kKeyEscape);
  EXPECT_TRUE(Until([&] { return Scene() == "Hub"; }, 2.0)) << Scene();
}

}  // namespace
}  // namespace frostwake
