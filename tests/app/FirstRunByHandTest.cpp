// A first run played by hand, with no autopilot: only clicks of the scripted pointer on the buttons
// a player sees (or Return on a menu card that has none) take a fresh install through the hub, the
// two tutorial races and their results to the season's first race. The tutorial races are left
// unsteered, as a player who lets go would: the gate chase ends at its first missed gate, the lap
// race when the skier leaves the track.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameByHandFixture.h"
#include "app/SceneObjects.h"
#include "app/ScreenClicker.h"
#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class FirstRunByHandTest : public testing::GameByHandFixture {
 protected:
  void SetUp() override {
    GameByHandFixture::SetUp();
    StartGame();
  }

  // A player's click, counted.
  void Click(fw::GameObject& inButton) {
    ClickAt(inButton, 1);
    ++clicks;
  }
  void TapReturn() {
    TapKey(fw::kKeyReturn, 1);
    ++keys;
  }
  // Moves a menu on as its screen offers: the first of its Next buttons that can be pressed, or
  // Return on a menu card without buttons. False when nothing offered itself within a few seconds.
  bool MoveOn(const std::string& inScene, const std::vector<std::string>& inNextPaths) {
    const std::string before = Scene();
    bool hasButtons = false;
    for (const std::string& path : inNextPaths) hasButtons = hasButtons || SceneObject(inScene, path);
    if (!hasButtons) {
      TapReturn();
      return true;
    }
    fw::GameObject* next = nullptr;
    bool found = Until(
        [&] {
          for (const std::string& path : inNextPaths)
            if (fw::GameObject* b = SceneObject(inScene, path); b && ScreenClicker::IsPressable(*b)) next = b;
          return next != nullptr;
        },
        5.0);
    if (!found) return false;
    Click(*next);
    return true;
  }
  // A tutorial race: its panels clicked away, then no hand on the steering until the results.
  void PlayTutorialRace() {
    ASSERT_TRUE(Until([&] { return Scene() == "Oval"; }, 2.0)) << Scene();
    while (Scene() == "Oval") {
      fw::GameObject* close = nullptr;
      ASSERT_TRUE(Until(
          [&] {
            if (Scene() != "Oval") return true;
            auto* hud = world.FindObjectOfType<PlayerHudTutorial>();
            for (const char* panel :
                 {PlayerHudTutorial::kControlsPath, PlayerHudTutorial::kGatePath, PlayerHudTutorial::kRacePath}) {
              fw::GameObject* b = hud ? hud->gameObject()->FindChild(std::string(panel) + "/CloseButton") : nullptr;
              if (b && ScreenClicker::IsPressable(*b)) close = b;
            }
            return close != nullptr;
          },
          300.0));
      if (close) Click(*close);
    }
    EXPECT_EQ(Scene(), "Results");
  }

  int clicks = 0;
  int keys = 0;
};

TEST_F(FirstRunByHandTest, ClicksThroughBothTutorialsToTheSeasonsFirstRace) {
  const std::vector<std::string> kNext = {"Canvas/Safe area/NextButton"};
  const std::vector<std::string> kResultsNext = {"Canvas/Safe area/Race/NextButton"};
  ASSERT_TRUE(Until([&] { return Scene() == "Hub"; }, 2.0));
  ASSERT_TRUE(MoveOn("Hub", kNext));
  ASSERT_TRUE(Until([&] { return Scene() == "PreRace"; }, 1.0)) << Scene();

  for (bool gate : {true, false}) {
    SCOPED_TRACE(gate ? "gate tutorial" : "lap tutorial");
    ASSERT_TRUE(MoveOn("PreRace", kNext));
    EXPECT_FALSE(LoomDeck::isAdPending());  // no advert before a tutorial
    PlayTutorialRace();
    EXPECT_EQ(GameRace::sIsGate, gate);
    ASSERT_TRUE(MoveOn("Results", kResultsNext));
    ASSERT_TRUE(Until([&] { return Scene() == "PreRace"; }, 1.0)) << Scene();
  }
  EXPECT_TRUE(RaceSchedule::isTutorialGateShown());
  EXPECT_TRUE(RaceSchedule::isTutorialRaceShown());

  // The season's first race: the desktop shows no advert before it.
  ASSERT_TRUE(MoveOn("PreRace", kNext));
  EXPECT_FALSE(LoomDeck::isAdPending());
  ASSERT_TRUE(Until([&] { return Scene() == "Oval"; }, 2.0)) << Scene();
  EXPECT_EQ(RaceSchedule::loadedRaceIndex(), 0);
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
  EXPECT_TRUE(GameRace::sIsGate);
  EXPECT_EQ(GameRace::sLapCount, 5);
  EXPECT_GT(clicks + keys, 0);
}

}  // namespace
}  // namespace frostwake
