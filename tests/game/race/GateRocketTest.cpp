// The carrier's thrust follows the player's rocket (65 %, then 90 % of the last at the end), and
// the gate visual stays on its carrier as an object of its own.
#include "RaceFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/player/Player.h"
#include "game/race/GateFollow.h"
#include "game/race/GateRocket.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

class GateRocketTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    GameRace::sIsGate = true;
    MakeRace();
    fw::GameObject* playerObject = fw::GameObject::Create("Player");
    player = playerObject->AddComponent<Vehicle>();
    playerObject->AddComponent<Player>();
    carrier = fw::GameObject::Create("Carrier")->AddComponent<Vehicle>();
    carrier->HandleSetThrust.Add(carrier, [this](float t) { thrusts.push_back(t); });
    // The visual starts under another object, as a template instance may.
    holder = fw::GameObject::Create("Holder");
    holder->transform().SetPosition(fw::Vector3(5, 0, 0));
    visual = fw::GameObject::Create("GateVis", holder);
    visual->transform().SetLocalPosition(fw::Vector3(1, 2, 3));
    gate = visual->AddComponent<Gate>();
    rocket = visual->AddComponent<GateRocket>();
    visual->AddComponent<GateFollow>();
  }
  Vehicle* player = nullptr;
  Vehicle* carrier = nullptr;
  fw::GameObject* holder = nullptr;
  fw::GameObject* visual = nullptr;
  Gate* gate = nullptr;
  GateRocket* rocket = nullptr;
  std::vector<float> thrusts;
};

TEST_F(GateRocketTest, CarriersKeepSixtyFivePercentThenNinetyOfTheLastAtTheEnd) {
  gate->FireSetVehicle(carrier);
  Frames(1);
  player->FireSetThrust(350.0f);
  player->FireSetThrust(1000.0f);
  EXPECT_THAT(thrusts, ElementsAre(FloatEq(227.5f), FloatEq(650.0f)));
  EXPECT_FLOAT_EQ(rocket->thrust(), 650.0f);
  game->FireEndRace();
  EXPECT_THAT(thrusts, ElementsAre(FloatEq(227.5f), FloatEq(650.0f), FloatEq(900.0f)));
  EXPECT_TRUE(rocket->isRaceEnded());
  // The player's thrust after the end moves the carriers no more.
  player->FireSetThrust(500.0f);
  EXPECT_EQ(thrusts.size(), 3u);
  EXPECT_FLOAT_EQ(rocket->playerThrust(), 1000.0f);
}

// Easy's carriers ride a smaller share of the player's thrust than Normal's, Hard's a larger one; a
// carrier keeps the level it was made with.
TEST_F(GateRocketTest, TheLevelSetsTheCarriersShare) {
  std::vector<float> shares;
  for (Difficulty level : {Difficulty::kEasy, Difficulty::kNormal, Difficulty::kHard}) {
    RacerAIDifficulty::SetCurrent(level);
    fw::GameObject* other = fw::GameObject::Create("GateVis");
    Gate* otherGate = other->AddComponent<Gate>();
    GateRocket* otherRocket = other->AddComponent<GateRocket>();
    Vehicle* otherCarrier = fw::GameObject::Create("Carrier")->AddComponent<Vehicle>();
    otherGate->FireSetVehicle(otherCarrier);
    shares.push_back(otherRocket->raceShare());
  }
  RacerAIDifficulty::SetCurrent(Difficulty::kNormal);
  gate->FireSetVehicle(carrier);
  Frames(1);
  player->FireSetThrust(1000.0f);
  EXPECT_FLOAT_EQ(shares[1], GateRocket::kRaceShare);
  EXPECT_LT(shares[0], shares[1]);
  EXPECT_GT(shares[2], shares[1]);
  EXPECT_GT(shares[2], 0.0f);
  EXPECT_LT(shares[2], 1.0f);  // still catchable
  // Each carrier rides its own share of the same thrust.
  for (GateRocket* r : world.FindObjectsOfType<GateRocket>()) EXPECT_FLOAT_EQ(r->thrust(), r->raceShare() * 1000.0f);
}

TEST_F(GateRocketTest, NoCarrierYetNoThrust) {
  Frames(1);
  player->FireSetThrust(400.0f);
  EXPECT_FLOAT_EQ(rocket->playerThrust(), 0.0f);
  EXPECT_FLOAT_EQ(rocket->thrust(), 0.0f);
  game->FireEndRace();
  EXPECT_TRUE(thrusts.empty());
}

TEST_F(GateRocketTest, TheGateBecomesItsOwnRootAndFollowsItsCarrier) {
  gate->FireSetVehicle(carrier);
  Frames(1);
  EXPECT_EQ(visual->transform().parent(), nullptr);
  EXPECT_EQ(visual->transform().position(), fw::Vector3(6, 2, 3));
  // Exact position; the rotation turns a share of 10 x dt of the way per update.
  const fw::Quaternion goal = fw::Quaternion::Euler(0, 90, 0);
  carrier->FireTransformUpdated(fw::Vector3(0, 1, 200), goal);
  EXPECT_EQ(visual->transform().position(), fw::Vector3(0, 1, 200));
  const float share = 10.0f * fw::Time::deltaTime();
  EXPECT_NEAR(fw::Quaternion::Angle(fw::Quaternion::identity(), visual->transform().rotation()), 90.0f * share, 0.01f);
  for (int i = 0; i < 60; ++i) carrier->FireTransformUpdated(fw::Vector3(0, 1, 200), goal);
  EXPECT_EQ(visual->transform().rotation(), goal);
}

}  // namespace
}  // namespace frostwake::testing
