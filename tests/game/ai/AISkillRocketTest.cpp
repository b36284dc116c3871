#include <gtest/gtest.h>

#include "engine/scene/GameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAI.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/ai/RacerAIRocket.h"
#include "game/ai/RacerAISkill.h"
#include "game/ai/VehicleAIPath.h"
#include "game/core/Game.h"
#include "game/player/PlayerRocket.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"

using namespace frostwake;
using Level = RacerAISkill::Level;

namespace {

class SkillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    game = fw::GameObject::Create("Race")->AddComponent<Game>();
    game->HandleLapCountRequest.Add(game, [](int& laps) { laps = 3; });
    player = fw::GameObject::Create("Player")->AddComponent<Vehicle>();
    player->HandleDistanceRequest.Add(player, [this](float& d) { d = playerDistance; });
    fw::GameObject* racer = fw::GameObject::Create("Racer");
    opponent = racer->AddComponent<Vehicle>();
    opponent->HandleDistanceRequest.Add(opponent, [this](float& d) { d = opponentDistance; });
    opponent->HandleSetThrust.Add(opponent, [this](float t) { thrusts.push_back(t); });
    hub = racer->AddComponent<RacerAI>();
    skill = racer->GetComponent<RacerAISkill>();
    rocket = racer->GetComponent<RacerAIRocket>();
    skill->mPlayerVehicle = player;
    skill->mTrackDistance = 1000;
  }
  void TearDown() override {
    RacerAIDifficulty::SetCurrent(Difficulty::kNormal);
    fw::World::SetCurrent(nullptr);
  }
  float SkillAt(Level level, float opponentDis, float playerDis) {
    hub->FireSkillLevel(level);
    opponentDistance = opponentDis;
    playerDistance = playerDis;
    float s = 0;
    hub->RequestSkill(s);
    return s;
  }
  fw::World world;
  fw::GameLoop loop{world};
  Game* game;
  Vehicle* player;
  Vehicle* opponent;
  RacerAI* hub;
  RacerAISkill* skill;
  RacerAIRocket* rocket;
  float playerDistance = 0, opponentDistance = 0;
  std::vector<float> thrusts;
};

}  // namespace

TEST_F(SkillTest, SkillValueFromTheWantedLead) {
  struct Case {
    Level level;
    float a, p, want;
  };
  const Case cases[] = {
      {Level::kHigh, 0, 0, 1},                                       // wants to be 10 ahead at the start
      {Level::kFollow, 2, 0, -0.5f},                                 // 2 ahead of a wish of 1
      {Level::kFollow, 3, 0, -1},     {Level::kLow, 1000, 1040, 1},  // at the finish, 40 behind a wish of 20 behind
      {Level::kMed, 500, 505, 0.25f},                                // half-way wants level; 5 behind
      {Level::kMed, 525, 500, -1},
  };
  // "At the start" cases still count their own few units of progress, hence the tolerance.
  for (const Case& c : cases) EXPECT_NEAR(SkillAt(c.level, c.a, c.p), c.want, 5e-3f) << static_cast<int>(c.level);
}

TEST_F(SkillTest, LanePacingMovesToTheMiddleWhenBehindAndOutWhenAhead) {
  fw::TimeControl::SetDeltaTime(0.1f);
  fw::Vector3 left{-4, 0, 0}, right{4, 0, 0}, centre{0, 0, 0};
  hub->FireSkillLevel(Level::kHigh);  // level at the start: skill 1, behind
  float lane = -0.5f;
  skill->AdjustCenterOffset(lane, left, right, centre, 2);
  EXPECT_NEAR(lane, -0.45f, 1e-5f);  // 2 / 4 lane units a second
  for (int i = 0; i < 20; ++i) skill->AdjustCenterOffset(lane, left, right, centre, 2);
  EXPECT_FLOAT_EQ(lane, 0.0f);  // and stops at the middle
  // On pace (skill exactly 0): out towards the wider half, here the left.
  hub->FireSkillLevel(Level::kFollow);
  opponentDistance = 1;
  fw::Vector3 wideLeft{-8, 0, 0};
  lane = 0;
  skill->AdjustCenterOffset(lane, wideLeft, right, centre, 2);
  EXPECT_NEAR(lane, -0.05f, 1e-5f);
}

TEST_F(SkillTest, RocketStagesWithThePacingTerm) {
  hub->FireSkillLevel(Level::kHigh);
  PlayerRocket::sStageThrust = 1000.0f / 3.0f;
  loop.Frame(1.0f / 30.0f);  // Start: three stages
  ASSERT_EQ(rocket->mStageCount, 3);
  game->FireRaceStart();
  EXPECT_NEAR(rocket->mThrust, 483.33f, 0.01f);
  ASSERT_GE(thrusts.size(), 2u);
  EXPECT_NEAR(thrusts.back(), 493.33f, 0.01f);  // skill 1 adds 10
  fw::GameObject* line = fw::GameObject::Create("Line");
  ItemTrigger* finish = line->AddComponent<ItemTrigger>(ItemTrigger::Type::kFinish);
  opponent->FireEnterItemTrigger(finish);
  EXPECT_NEAR(rocket->mThrust, 816.67f, 0.01f);
  opponent->FireEnterItemTrigger(finish);
  EXPECT_FLOAT_EQ(rocket->mThrust, 1000.0f);
  opponent->FireEnterItemTrigger(finish);  // no stages left
  EXPECT_EQ(rocket->mStageCount, 0);
  EXPECT_FLOAT_EQ(rocket->PacedThrust(-0.5f), 995.0f);
  // The pacing routine runs again every 0.1 s.
  size_t before = thrusts.size();
  for (int i = 0; i < 6; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(thrusts.size(), before + 2);
}

// Normal is the level the racers were built for: its table must keep their values exactly.
TEST(RacerAIDifficultyTest, NormalHoldsTheRacersOwnValues) {
  const RacerAITuning& n = RacerAIDifficulty::Tuning(Difficulty::kNormal);
  const float goals[4][2] = {{10, 0}, {10, -10}, {0, -20}, {1, -1}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(n.goals[k].start, goals[k][0]) << k;
    EXPECT_EQ(n.goals[k].end, goals[k][1]) << k;
  }
  EXPECT_EQ(n.skillThrust, 10.0f);
  EXPECT_EQ(n.skillDrag, -10.0f);
  EXPECT_EQ(n.laneSpeed, 2.0f);
  EXPECT_EQ(n.minLookAhead, VehicleAIPath::kMinOffsetDis);
  EXPECT_EQ(n.maxLookAhead, VehicleAIPath::kMaxOffsetDis);
  EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kNormal);
}

TEST(RacerAIDifficultyTest, NamesReadBackAndNothingElseIsALevel) {
  for (Difficulty level : {Difficulty::kEasy, Difficulty::kNormal, Difficulty::kHard})
    EXPECT_EQ(RacerAIDifficulty::FromName(RacerAIDifficulty::Name(level)), level);
  for (const char* bad : {"", "Hard", "medium", "easy "}) EXPECT_FALSE(RacerAIDifficulty::FromName(bad)) << bad;
  // A level from outside the three counts as Normal.
  RacerAIDifficulty::SetCurrent(static_cast<Difficulty>(7));
  EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kNormal);
}

// A racer made while a level holds takes all of that level's values, and only from its table.
TEST_F(SkillTest, ARacerTakesTheLevelsTuningWhenMade) {
  for (Difficulty level : {Difficulty::kEasy, Difficulty::kHard}) {
    RacerAIDifficulty::SetCurrent(level);
    const RacerAITuning& t = RacerAIDifficulty::CurrentTuning();
    fw::GameObject* racer = fw::GameObject::Create("Tuned racer");
    racer->AddComponent<Vehicle>();
    RacerAI* tuned = racer->AddComponent<RacerAI>();
    auto* tunedSkill = racer->GetComponent<RacerAISkill>();
    auto* tunedRocket = racer->GetComponent<RacerAIRocket>();
    auto* path = racer->GetComponent<VehicleAIPath>();
    ASSERT_TRUE(tunedSkill && tunedRocket && path);
    tuned->FireSkillLevel(Level::kMed);
    EXPECT_EQ(tunedSkill->mStartDisGoal, t.goals[1].start);
    EXPECT_EQ(tunedSkill->mEndDisGoal, t.goals[1].end);
    EXPECT_EQ(tunedSkill->mTotalDis, t.goals[1].start - t.goals[1].end);
    EXPECT_GT(tunedSkill->mTotalDis, 0.0f);  // or the pacing would push the wrong way
    EXPECT_EQ(tunedSkill->mLaneSpeed, t.laneSpeed);
    EXPECT_FLOAT_EQ(tunedRocket->PacedThrust(1.0f), tunedRocket->mThrust + t.skillThrust);
    EXPECT_FLOAT_EQ(tunedRocket->PacedThrust(-1.0f), tunedRocket->mThrust + t.skillDrag);
    EXPECT_EQ(path->mMinLookAhead, t.minLookAhead);
    EXPECT_EQ(path->mMaxLookAhead, t.maxLookAhead);
    // A racer made earlier keeps the level it was made with.
    EXPECT_FLOAT_EQ(rocket->PacedThrust(1.0f), rocket->mThrust + 10.0f);
  }
}
