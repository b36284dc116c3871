#pragma once
// The menu scenes in a running loop (input, UI and audio as the game runs them), with taps on widgets
// through the scripted touch, keys, and a race that hands its result over as a track scene does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Game.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake::testing {

template <class Base = ::testing::Test>
class ScreensFixtureT : public Base {
 protected:
  static constexpr const char* kTestTrack = "ScreensTestTrack";

  void SetUp() override {
    testsupport::ResetEngineState();
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    LoomDeck::Reset();
    GameRace::ResetResult();
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    loop.AddSubsystem(&audio);
    RegisterContent();
    // A track scene that only ends: its race hands over the places or gates set below.
    fw::SceneManager::Register(kTestTrack, [this] {
      fw::GameObject* race = fw::GameObject::Create("Game");
      Game* game = race->AddComponent<Game>();
      race->AddComponent<GameRace>();
      game->HandleRacerPlacesRequest.Add(race, [this](std::vector<int>& ioPlaces) { ioPlaces = mPlaces; });
      game->HandleGateCountRequest.Add(race, [this](int& ioGates) { ioGates = mGates; });
    });
    VoStats::Instance();
  }
  void TearDown() override {
    loop.Shutdown();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    GameRace::ResetResult();
    GameRace::sIsGate = false;
    GameRace::sLapCount = 0;
    fw::SceneManager::Clear();
    fw::Input::Reset();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }

  void Seconds(double inSeconds) {
    int frames = static_cast<int>(inSeconds * 30.0 + 0.5);
    for (int i = 0; i < frames; ++i) loop.Frame(1.0f / 30.0f);
  }
  void Open(const std::string& inScene) {
    fw::SceneManager::LoadSceneNow(world, inScene);
    Seconds(0.3);  // past the results' touch catcher
  }
  // Both tutorials played, the season at inIndex.
  static void SeasonAt(int inIndex) {
    RaceSchedule::SetIsTutorialGateShown(true);
    RaceSchedule::SetIsTutorialRaceShown(true);
    VoMathEncryption::SetInt(RaceSchedule::kRaceKey, inIndex);
  }
  // A race run to its end: its scene hands over the result and opens the results 3 s later.
  void FinishRace(bool inIsGate, int inGates, std::vector<int> inPlaces = {}) {
    mGates = inGates;
    mPlaces = std::move(inPlaces);
    GameRace::sIsGate = inIsGate;
    GameRace::sLapCount = 3;
    fw::SceneManager::LoadSceneNow(world, kTestTrack);
    Seconds(0.1);
    Game::Instance()->FireEndRace();
    Seconds(3.2);
    ASSERT_EQ(Scene(), RaceSchedule::kResultsScene);
    Seconds(0.3);
  }

  const std::string& Scene() const { return fw::SceneManager::activeSceneName(); }
  static fw::GameObject* Shown(const std::string& inPath) { return fw::GameObject::Find(inPath); }
  static std::string TextAt(const std::string& inPath) {
    fw::GameObject* g = fw::GameObject::Find(inPath);
    fw::Text* t = g ? g->GetComponent<fw::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  static int IntStat(const char* inKey) { return VoStats::Instance()->GetIntStat(inKey)->value(); }

  // A finger down and up on the widget, as a player taps it; false when it is not showing.
  bool Tap(const std::string& inPath) {
    fw::GameObject* g = fw::GameObject::Find(inPath);
    fw::RectTransform* rect = g ? g->GetComponent<fw::RectTransform>() : nullptr;
    if (!rect) return false;
    fw::Touch t;
    t.fingerId = 3;
    t.position = rect->screenRect().center();
    t.phase = fw::TouchPhase::kBegan;
    fw::Input::scripted().touches = {t};
    loop.Frame(1.0f / 30.0f);
    fw::Input::scripted().touches[0].phase = fw::TouchPhase::kEnded;
    loop.Frame(1.0f / 30.0f);
    fw::Input::scripted().touches.clear();
    return true;
  }
  // Tap, then the click's delay.
  bool Click(const std::string& inPath) {
    bool shown = Tap(inPath);
    Seconds(0.3);
    return shown;
  }
  void Key(int inKey) {
    fw::Input::scripted().Press(inKey);
    Seconds(0.1);
    fw::Input::scripted().Release(inKey);
    Seconds(0.1);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::AudioSystem audio;
  std::vector<int> mPlaces;
  int mGates = 0;
};

using ScreensFixture = ScreensFixtureT<>;

}  // namespace frostwake::testing
