#pragma once
// The game's own scenes from the first one, on a loop with input, UI, physics and audio as a headless
// desktop run has them, played by a scripted hand: frames, waits on a condition, clicks and key taps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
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
#include "engine/ui/UiSystem.h"
#include "game/race/GameRace.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake::testing {

class GameByHandFixture : public ::testing::Test {
 protected:
  // The first scene opened; a fixture that prepares the data folder does so before it.
  void StartGame() {
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Application::SetHeadless(true);
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    for (fw::Subsystem* s : std::vector<fw::Subsystem*>{&input, &ui, &physics, &audio}) loop.AddSubsystem(s);
    RegisterContent();
    fw::SceneManager::LoadSceneNow(world, kFirstScene);
  }
  void SetUp() override {
    testsupport::ResetEngineState();
    LoomDeck::Reset();
    GameRace::ResetResult();
  }
  void TearDown() override {
    fw::Input::Reset();
    loop.Shutdown();
    LoomDeck::Reset();
    GameRace::ResetResult();
    GameRace::sLapCount = 0;
    testsupport::ResetEngineState();
    fw::World::SetCurrent(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  const std::string& Scene() { return fw::SceneManager::activeSceneName(); }
  // Plays on until the condition holds, at most inSeconds of game time.
  bool Until(const std::function<bool()>& inDone, double inSeconds) {
    const double end = fw::Time::timeAsDouble() + inSeconds;
    while (!inDone()) {
      if (fw::Time::timeAsDouble() > end) return false;
      Frames(1);
    }
    return true;
  }
  // A player's click: the pointer to the button's centre, press, hold a frame, let go, then
  // inFramesAfter frames (a button's action comes a moment after the release).
  void ClickAt(fw::GameObject& inButton, int inFramesAfter) {
    fw::InputDevice& hand = fw::Input::scripted();
    hand.pointer = fw::UiPlacement(inButton).rect.center();
    hand.pointerButtons[0] = true;
    Frames(2);
    hand.pointerButtons[0] = false;
    Frames(inFramesAfter);
  }
  // A key pressed, held a frame and let go, then inFramesAfter frames.
  void TapKey(int inKey, int inFramesAfter) {
    fw::Input::scripted().Press(inKey);
    Frames(2);
    fw::Input::scripted().Release(inKey);
    Frames(inFramesAfter);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::PhysicsWorld physics;
  fw::AudioSystem audio;
};

}  // namespace frostwake::testing
