/*
 * Gives each race test a fresh current world and a frame loop to drive it. SetUp resets the engine
 * and the static race settings, and TearDown puts those statics back so nothing leaks into the
 * next test. The race object is not built until a test calls MakeRace, which leaves room to change
 * settings such as sIsGate first; until then game and the other pointers are null.
 */
#pragma once
// A running world with the race object (hub, rules, countdown, placing) for the race tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/race/GameCountdown.h"
#include "game/race/GamePlace.h"
#include "game/race/GameRace.h"
#include "support/EngineState.h"

namespace frostwake::testing {

class RaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    GameRace::ResetResult();
    GameRace::sIsGate = false;
    GameRace::sLapCount = 5;
  }
  void TearDown() override {
    fw::Application::ResetQuit();
    GameRace::sLapCount = 0;
    GameRace::sIsGate = false;
    GameRace::ResetResult();
    fw::World::SetCurrent(nullptr);
  }

  // The race object; the message log records each message with its game time.
  Game* MakeRace() {
    fw::GameObject* race = fw::GameObject::Create("Race");
    game = race->AddComponent<Game>();
    rules = race->AddComponent<GameRace>();
    countdown = race->AddComponent<GameCountdown>();
    place = race->AddComponent<GamePlace>();
    game->HandleMessage.Add(race, [this](const std::string& m) { messages.emplace_back(m, fw::Time::time()); });
    return game;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  // Rounds to the nearest whole frame: 0.09 s is 2.7 frames, and adding 0.5 before the cast gives
  // 3 instead of 2.
  void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.first);
    return out;
  }

  fw::World world;
  // The loop holds on to world, so world must stay declared above it.
  fw::GameLoop loop{world};
  Game* game = nullptr;
  GameRace* rules = nullptr;
  GameCountdown* countdown = nullptr;
  GamePlace* place = nullptr;
  std::vector<std::pair<std::string, float>> messages;
};

}  // namespace frostwake::testing
