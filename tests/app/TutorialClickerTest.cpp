/*
 * Runs the first race's tutorial panels with a component that steps a TutorialClicker every frame
 * in place of a player's finger. The test builds the race object, subscribes to the countdown
 * event, then adds the racer and advances the loop with the input and UI subsystems attached. The
 * tap count and the game time of the countdown together show that both panels were read and tapped
 * away.
 */
#include <gtest/gtest.h>

#include "app/TutorialClicker.h"
#include "content/Content.h"
#include "content/RaceObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/player/Player.h"
#include "game/race/Game.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class Finger : public fw::Component {
 public:
  TutorialClicker clicker;
  void Update() override { clicker.Step(); }
};

TEST(TutorialClickerTest, TapsThroughTheFirstRacePanelsSoTheCountdownStarts) {
  testsupport::ResetEngineState();
  fw::Screen::SetSize(1280, 720);
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop(world);
  fw::InputSystem input;
  fw::UiSystem ui;
  loop.AddSubsystem(&input);
  loop.AddSubsystem(&ui);
  RegisterContent();
  GameRace::sLapCount = 2;
  RaceSchedule::SetIsTutorialGateShown(false);
  RaceSchedule::SetIsTutorialRaceShown(false);

  Game* game = BuildRaceObject()->GetComponent<Game>();
  int countdowns = 0;
  double startedAt = -1;
  // Subscribed before the first frame, so no start can be missed; counting the calls catches a
  // second countdown as well as a missing one.
  game->HandleStartCountdown.Add(&world, [&] {
    ++countdowns;
    startedAt = fw::Time::timeAsDouble();
  });
  Finger* finger = fw::GameObject::Create("Finger")->AddComponent<Finger>();
  fw::GameObject* racer = fw::GameObject::Create("Racer");
  racer->AddComponent<Vehicle>();
  racer->AddComponent<Player>();
  // 150 frames of 1/30 s make 5 s of game time. With a one-second read time the latest start
  // accepted below is 3.0 s, so a late countdown is still recorded and reported with its time.
  for (int i = 0; i < 150; ++i) loop.Frame(1.0f / 30.0f);

  EXPECT_EQ(countdowns, 1);
  EXPECT_EQ(finger->clicker.taps(), 2);  // controls, then gate
  // Each panel is read for a second before its tap; each tap acts 0.2 seconds later.
  EXPECT_GT(startedAt, 2.0 * TutorialClicker::kReadTime + 0.4);
  // With a one-second read time the accepted window is 2.4 to 3.0 s, which leaves 0.6 s for frame
  // rounding and for the second panel to appear.
  EXPECT_LT(startedAt, 2.0 * TutorialClicker::kReadTime + 1.0);
  EXPECT_TRUE(fw::Input::scripted().touches.empty());

  // The world, loop and subsystems are locals, so the objects go first and the global
  // current-world pointer is cleared before they leave scope. The lap count is static and would
  // otherwise carry into later tests.
  world.DestroyAll();
  GameRace::sLapCount = 0;
  fw::Input::Reset();
  fw::SceneManager::Clear();
  fw::World::SetCurrent(nullptr);
  fw::Prefs::Reset();
}

}  // namespace
}  // namespace frostwake
