/*
 * Drives a player's racer through hub events and scripted input and checks what comes back: turns,
 * rocket thrusts, laps and crash reports. MakePlayer builds the race, racer and triggers, and its
 * handlers append each turn and thrust to vectors that the tests read. The platform, the scripted
 * input and the lap count are global, so they must be set before MakePlayer where a test depends
 * on them during construction. SetUp and TearDown put the platform and the input back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "../race/RaceFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "game/player/Player.h"
#include "game/player/PlayerDeath.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerLaps.h"
#include "game/player/PlayerRocket.h"
#include "game/player/VoInputTilt.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pointwise;

class PlayerTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    fw::Input::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    loop.AddSubsystem(&inputSystem);
  }
  void TearDown() override {
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Input::Reset();
    RaceFixture::TearDown();
  }
  // The player's racer on a live race; records the hub's turn and thrust traffic.
  void MakePlayer() {
    MakeRace();
    racer = fw::GameObject::Create("Racer");
    vehicle = racer->AddComponent<Vehicle>();
    // The recording handlers go on before Player is added, so a turn or thrust sent while Player
    // sets itself up is recorded too.
    vehicle->HandleTurn.Add(racer, [this](float t) { turns.push_back(t); });
    vehicle->HandleSetThrust.Add(racer, [this](float t) { thrusts.push_back(t); });
    vehicle->HandleRocketBoost.Add(racer, [this] { ++boosts; });
    player = racer->AddComponent<Player>();
    // These two are looked up rather than added: the test creates only Vehicle and Player, so a
    // non-null result shows that Player brought them along.
    input = racer->GetComponent<PlayerInput>();
    rocket = racer->GetComponent<PlayerRocket>();
    finish = fw::GameObject::Create("Finish")->AddComponent<ItemTrigger>(ItemTrigger::Type::kFinish);
    death = fw::GameObject::Create("Death")->AddComponent<ItemTrigger>(ItemTrigger::Type::kDeath);
    Frames(1);
  }
  fw::GameObject* racer = nullptr;
  Vehicle* vehicle = nullptr;
  Player* player = nullptr;
  PlayerInput* input = nullptr;
  PlayerRocket* rocket = nullptr;
  ItemTrigger* finish = nullptr;
  ItemTrigger* death = nullptr;
  fw::InputSystem inputSystem;
  // Both grow for the whole test, so checks read back() for the latest value, and a test that
  // builds several racers has to clear them.
  std::vector<float> turns, thrusts;
  int boosts = 0;
};

TEST_F(PlayerTest, PlayerPutsItsComponentsOnTheRacer) {
  MakePlayer();
  EXPECT_NE(input, nullptr);
  EXPECT_NE(rocket, nullptr);
  EXPECT_NE(racer->GetComponent<PlayerLaps>(), nullptr);
  EXPECT_NE(racer->GetComponent<PlayerDeath>(), nullptr);
}

TEST_F(PlayerTest, RocketStagesOfAThreeLapRace) {
  GameRace::sLapCount = 3;
  MakePlayer();
  EXPECT_EQ(rocket->mStageCount, 3);
  game->FireRaceStart();
  vehicle->FireEnterItemTrigger(death);  // not the finish: nothing
  vehicle->FireEnterItemTrigger(finish);
  vehicle->FireEnterItemTrigger(finish);
  vehicle->FireEnterItemTrigger(finish);  // no stages left
  // Race start and three finish crossings make four chances, yet only three thrusts arrive: the
  // start uses the first stage and the last crossing finds none. The first two values equal 150 +
  // 1000 * stage / 3, that is 483.3333 and 816.6667, while the third is 1000 and not 1150.
  EXPECT_THAT(thrusts, Pointwise(FloatEq(), std::vector<float>{483.3333f, 816.6667f, 1000.0f}));
  EXPECT_EQ(boosts, 3);
}

TEST_F(PlayerTest, RocketStagesOfOneAndTwoLaps) {
  struct Case {
    int laps;
    std::vector<float> thrusts;
  };
  for (const Case& c : {Case{1, {1150.0f}}, Case{2, {650.0f, 1000.0f}}}) {
    GameRace::sLapCount = c.laps;
    thrusts.clear();
    MakePlayer();
    game->FireRaceStart();
    for (int i = 0; i < 3; ++i) vehicle->FireEnterItemTrigger(finish);
    EXPECT_THAT(thrusts, Pointwise(FloatEq(), c.thrusts)) << c.laps << " laps";
    // The racer and the hub object must go before the next pass, which builds its own; otherwise
    // two races would exist at once.
    fw::DestroyImmediate(racer);
    fw::DestroyImmediate(game->gameObject());
  }
}

TEST_F(PlayerTest, FinishLineCountsALapOnTheRaceHub) {
  MakePlayer();
  int laps = 0;
  game->HandleLapCompleted.Add(game, [&] { ++laps; });
  vehicle->FireEnterItemTrigger(finish);
  vehicle->FireEnterItemTrigger(death);
  EXPECT_EQ(laps, 1);
}

TEST_F(PlayerTest, DeathReportsTheCrashAndWhere) {
  MakePlayer();
  racer->transform().SetPosition(fw::Vector3(1, 2, 3));
  int crashes = 0;
  fw::Vector3 at;
  game->HandlePlayerCrash.Add(game, [&] { ++crashes; });
  game->HandlePlayerCrashPos.Add(game, [&](fw::Vector3 p) { at = p; });
  // The vector passed here differs from the racer's position on purpose: the crash must report (1,
  // 2, 3) from the transform, not the (0, 0, 50) of the event.
  vehicle->FireDeath(fw::Vector3(0, 0, 50));
  EXPECT_EQ(crashes, 1);
  EXPECT_EQ(at, fw::Vector3(1, 2, 3));
}

TEST_F(PlayerTest, DesktopSteersWithTheHorizontalAxis) {
  MakePlayer();
  fw::Input::scripted().SetAxis(-0.75f);
  Frames(2);
  EXPECT_FLOAT_EQ(turns.back(), -0.75f);
}

TEST_F(PlayerTest, TouchSteeringCentresAtOnceWhenTheFingerLifts) {
  // Set before MakePlayer so that the racer's components are created under the touch platform.
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  MakePlayer();
  player->FireSetInput(true);
  player->FireIsTouching(true);
  player->FireTouchInput(0.6f);
  Frames(1);
  EXPECT_FLOAT_EQ(turns.back(), 0.6f);
  // No frame runs between this count and the check, so a larger size proves that the zero turn was
  // sent from inside FireIsTouching.
  const size_t before = turns.size();
  player->FireIsTouching(false);
  ASSERT_GT(turns.size(), before);  // same frame, not the next
  EXPECT_FLOAT_EQ(turns.back(), 0.0f);
  player->FireTouchInput(-0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(turns.back(), -0.3f);
}

TEST_F(PlayerTest, TiltIsSmoothedAndScaledBySensitivity) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kIos);
  MakePlayer();
  // False selects tilt, where true selected touch in the test before.
  input->OnSetInput(false);
  input->mTiltSensitivity = PlayerInput::TiltSensitivity(0.5f);
  EXPECT_FLOAT_EQ(input->mTiltSensitivity, 5.0f);
  ASSERT_NE(input->mTilt, nullptr);

  // A frame of 0.05 s moves half-way; 0.1 s or more follows at once.
  struct Case {
    float dt, reading, start, smoothed;
  };
  // The step is dt / 0.1, at most 1. For 0.05 s that is 0.5, so 0 moves to 0.1 on the way to 0.2;
  // for 0.2 s it is capped, so 0.3 lands on 0.1 without overshooting.
  for (const Case& c : {Case{0.05f, 0.2f, 0.0f, 0.1f}, Case{0.1f, 0.3f, 0.0f, 0.3f}, Case{0.2f, 0.1f, 0.3f, 0.1f}}) {
    input->mLastTilt = c.start;
    input->mTilt->mAcceleration = fw::Vector3(c.reading, 0, 0);
    // Update is called directly after this, since a frame of the loop would bring its own delta
    // time.
    fw::TimeControl::SetDeltaTime(c.dt);
    input->Update();
    EXPECT_NEAR(input->mLastTilt, c.smoothed, 1e-6f) << "dt " << c.dt;
  }
  // 0.3 at gain 5 clamps to a full turn; 0.1 is a half turn.
  input->mLastTilt = 0.3f;
  // The last tilt already equals the reading, so smoothing changes nothing and only the gain and
  // the clamp are measured: 0.3 * 5 = 1.5 becomes 1.
  input->mTilt->mAcceleration = fw::Vector3(0.3f, 0, 0);
  input->Update();
  EXPECT_FLOAT_EQ(turns.back(), 1.0f);
  input->mLastTilt = 0.1f;
  input->mTilt->mAcceleration = fw::Vector3(0.1f, 0, 0);
  input->Update();
  EXPECT_FLOAT_EQ(turns.back(), 0.5f);
}

}  // namespace
}  // namespace frostwake::testing
