// Each level's racers on a straight and through a long race: Easy and Hard give every skill level a
// pace of its own and let the racers err, from a stream of their own; Normal leaves them as built.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAI.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/ai/RacerAIPace.h"
#include "game/ai/RacerAIRocket.h"
#include "game/core/Game.h"
#include "game/player/PlayerRocket.h"
#include "game/track/Track.h"
#include "game/track/VoMeshSmoothCollider.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleDamage.h"
#include "game/vehicle/VehiclePhysics.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::Vector3;
using Level = RacerAISkill::Level;
using Mistake = RacerAIPace::Mistake;

constexpr float kFrame = 1.0f / 30.0f;

// A flat strip in the y = 0 plane, x across [-inWidth/2, inWidth/2], z along [0, inLength], facing up.
fw::MeshPtr FlatStrip(float inWidth, float inLength, int inRows) {
  auto mesh = std::make_shared<fw::Mesh>();
  for (int r = 0; r <= inRows; ++r)
    for (int c = 0; c <= 1; ++c) {
      float u = static_cast<float>(c), v = static_cast<float>(r) / inRows;
      mesh->vertices.emplace_back((u - 0.5f) * inWidth, 0.0f, v * inLength);
      mesh->uv.emplace_back(u, v);
    }
  for (int r = 0; r < inRows; ++r) {
    int bl = r * 2, br = bl + 1, fl = bl + 2, fr = fl + 1;
    for (int i : {bl, fl, fr, bl, fr, br}) mesh->triangles.push_back(i);
  }
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

class AIPaceTest : public ::testing::Test {
 protected:
  AIPaceTest() : mLoop(mWorld) {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&mWorld);
    fw::Physics::ResetSettings();
    mLoop.AddSubsystem(&mPhysics);
    mGame = fw::GameObject::Create("Race")->AddComponent<Game>();
    mGame->HandleLapCountRequest.Add(mGame, [](int& laps) { laps = 3; });
    PlayerRocket::sStageThrust = PlayerRocket::kMaxThrust / 3.0f;
  }
  ~AIPaceTest() override {
    mWorld.DestroyAll();
    RacerAIDifficulty::SetCurrent(Difficulty::kNormal);
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(nullptr);
  }

  void MakeStraight() {
    auto* go = fw::GameObject::Create("Straight");
    go->SetLayer(fw::Layers::kGround);
    go->AddComponent<Track>();
    auto mesh = FlatStrip(40.0f, 6000.0f, 60);
    go->AddComponent<fw::MeshCollider>()->SetSharedMesh(mesh);
    go->AddComponent<VoMeshSmoothCollider>()->Init(*mesh);
  }

  // A computer racer of the given level and skill level, made as the spawner makes one: the race's
  // random state as it stands seeds its own stream, and the spawner gives it the field's seed.
  fw::GameObject* MakeRacer(Difficulty inLevel, Level inSkill, const Vector3& inAt, uint32_t inSeed,
                            std::optional<uint32_t> inFieldSeed = std::nullopt) {
    RacerAIDifficulty::SetCurrent(inLevel);
    fw::Random::InitState(inSeed);
    fw::GameObject* racer = fw::GameObject::Create("Racer");
    racer->SetLayer(fw::Layers::kVehicle);
    racer->transform().SetPosition(inAt);
    racer->AddComponent<Vehicle>();
    auto* body = racer->AddComponent<fw::Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    body->SetSleepingAllowed(false);
    body->SetDrag(0.0f);
    racer->AddComponent<fw::SphereCollider>(0.5f, Vector3(0, 0.8f, 0));
    racer->AddComponent<VehiclePhysics>();
    racer->AddComponent<VehicleDamage>();
    RacerAI* brain = racer->AddComponent<RacerAI>();
    if (auto* pace = racer->GetComponent<RacerAIPace>(); pace && inFieldSeed) pace->SetFieldSeed(*inFieldSeed);
    brain->FireSkillLevel(inSkill);
    return racer;
  }

  void Race(float inSeconds) {
    mLoop.Frame(kFrame);  // every part's first frame: the rockets find the lap count
    mGame->FireRaceStart();
    for (float t = 0.0f; t < inSeconds; t += kFrame) mLoop.Frame(kFrame);
  }

  fw::World mWorld;
  fw::GameLoop mLoop;
  fw::PhysicsWorld mPhysics;
  Game* mGame = nullptr;
};

// Distance down the straight after 15 s at the first stage's thrust, averaged over racers of many
// seeds (each rides a form of its own on the day), for one level and skill level.
TEST_F(AIPaceTest, OnAStraightEachLevelsRacersRideTheirOwnPace) {
  MakeStraight();
  const Level skills[] = {Level::kHigh, Level::kMed, Level::kLow};
  constexpr uint32_t kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  std::vector<std::vector<float>> ridden;  // [level][skill]
  for (Difficulty level : {Difficulty::kEasy, Difficulty::kHard}) {
    std::vector<float> row;
    for (Level skill : skills) {
      std::vector<fw::GameObject*> racers;
      for (size_t k = 0; k < std::size(kSeeds); ++k)
        racers.push_back(MakeRacer(level, skill, Vector3(-18.0f + 2.4f * static_cast<float>(k), 0, 5), kSeeds[k]));
      Race(15.0f);
      float sum = 0.0f;
      for (fw::GameObject* racer : racers) {
        sum += racer->transform().position().z;
        fw::DestroyImmediate(racer);
      }
      row.push_back(sum / static_cast<float>(racers.size()));
    }
    ridden.push_back(row);
  }
  enum { kEasy, kHard };
  for (int level : {kEasy, kHard}) {
    EXPECT_GT(ridden[level][0], ridden[level][1]) << "high before med, level " << level;
    EXPECT_GT(ridden[level][1], ridden[level][2]) << "med before low, level " << level;
  }
  for (int skill = 0; skill < 3; ++skill)
    EXPECT_GT(ridden[kHard][skill], ridden[kEasy][skill]) << "skill level " << skill;
}

// On Hard the whole field is off its best, or above it, together: the field's seed scales every racer's
// pace by one factor, within the level's field form. Easy's field has no form of its own.
TEST_F(AIPaceTest, OnHardTheWholeFieldSharesOneFormOnTheDay) {
  auto share = [this](Difficulty inLevel, float inX, std::optional<uint32_t> inField) {
    fw::GameObject* racer = MakeRacer(inLevel, Level::kHigh, Vector3(inX, 0, 5), 21, inField);
    const float s = racer->GetComponent<RacerAIPace>()->pace().thrustShare;
    fw::DestroyImmediate(racer);
    return s;
  };
  const float form = RacerAIDifficulty::Tuning(Difficulty::kHard).fieldForm;
  ASSERT_GT(form, 0.0f);
  // Two racers with streams of their own (other grid slots), first with no field form at all.
  const float aAlone = share(Difficulty::kHard, -6.0f, std::nullopt);
  const float bAlone = share(Difficulty::kHard, 6.0f, std::nullopt);
  ASSERT_NE(aAlone, bAlone);
  float lowest = 2.0f, highest = 0.0f;
  for (uint32_t field : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    const float a = share(Difficulty::kHard, -6.0f, field) / aAlone;
    const float b = share(Difficulty::kHard, 6.0f, field) / bAlone;
    EXPECT_NEAR(a, b, 1e-5f) << field;
    lowest = std::fmin(lowest, a);
    highest = std::fmax(highest, a);
    EXPECT_EQ(share(Difficulty::kEasy, -6.0f, field), share(Difficulty::kEasy, -6.0f, std::nullopt)) << field;
  }
  EXPECT_GE(lowest, 1.0f - form - 1e-5f);
  EXPECT_LE(highest, 1.0f + form + 1e-5f);
  EXPECT_LT(lowest, 1.0f);
  EXPECT_GT(highest, 1.0f);
}

// What one racer does through a long race, moment by moment.
struct Diary {
  std::vector<std::pair<int, Mistake>> mistakes;  // frame, the mistake that began
  std::vector<float> lineOffsets;
  std::vector<float> shares;
  bool operator==(const Diary&) const = default;
};

Diary Keep(fw::GameLoop& inLoop, Game& inGame, RacerAIPace& inPace, float inSeconds) {
  Diary d;
  inLoop.Frame(kFrame);
  inGame.FireRaceStart();
  Mistake last = Mistake::kNone;
  for (int frame = 0; frame * kFrame < inSeconds; ++frame) {
    inLoop.Frame(kFrame);
    if (inPace.mistake() != last && inPace.mistake() != Mistake::kNone)
      d.mistakes.emplace_back(frame, inPace.mistake());
    last = inPace.mistake();
    d.lineOffsets.push_back(inPace.lineOffset());
    d.shares.push_back(inPace.thrustShare());
  }
  return d;
}

TEST_F(AIPaceTest, MistakesRepeatWithTheSeedAndDrawNothingFromTheRacesSource) {
  struct Case {
    Difficulty level;
    uint32_t seed;
    bool showsEveryKind;  // a Hard racer errs often enough in five minutes
  };
  for (Case c :
       {Case{Difficulty::kEasy, 11, false}, Case{Difficulty::kHard, 11, true}, Case{Difficulty::kHard, 12, true}}) {
    // No ground under them: the mistakes run on the race's clock alone.
    std::vector<Diary> diaries;
    for (int run = 0; run < 2; ++run) {
      fw::GameObject* racer = MakeRacer(c.level, Level::kHigh, Vector3(0, 0, 0), c.seed);
      const fw::Random::State before = fw::Random::GetState();
      diaries.push_back(Keep(mLoop, *mGame, *racer->GetComponent<RacerAIPace>(), 300.0f));
      const fw::Random::State after = fw::Random::GetState();
      EXPECT_TRUE(std::equal(std::begin(before.s), std::end(before.s), std::begin(after.s)))
          << "the race's source was drawn from, seed " << c.seed;
      fw::DestroyImmediate(racer);
    }
    EXPECT_EQ(diaries[0], diaries[1]) << "seed " << c.seed;
    EXPECT_FALSE(diaries[0].mistakes.empty()) << "seed " << c.seed;
    if (!c.showsEveryKind) continue;
    for (Mistake kind : {Mistake::kLateTurn, Mistake::kWideLine, Mistake::kWobble, Mistake::kRocketStutter}) {
      bool seen = false;
      for (const auto& m : diaries[0].mistakes) seen |= m.second == kind;
      EXPECT_TRUE(seen) << "mistake " << static_cast<int>(kind) << ", seed " << c.seed;
    }
  }
  // Another seed, another race.
  fw::GameObject* a = MakeRacer(Difficulty::kHard, Level::kHigh, Vector3(0, 0, 0), 11);
  Diary first = Keep(mLoop, *mGame, *a->GetComponent<RacerAIPace>(), 120.0f);
  fw::DestroyImmediate(a);
  fw::GameObject* b = MakeRacer(Difficulty::kHard, Level::kHigh, Vector3(0, 0, 0), 12);
  Diary second = Keep(mLoop, *mGame, *b->GetComponent<RacerAIPace>(), 120.0f);
  EXPECT_NE(first.mistakes, second.mistakes);
}

TEST_F(AIPaceTest, HardRacersErrMoreThanEasyOnesAndNormalOnesNever) {
  std::vector<float> perLevel;
  for (Difficulty level : {Difficulty::kEasy, Difficulty::kNormal, Difficulty::kHard}) {
    int mistakes = 0;
    for (uint32_t seed : {21u, 22u, 23u, 24u}) {
      fw::GameObject* racer = MakeRacer(level, Level::kMed, Vector3(0, 0, 0), seed);
      auto* pace = racer->GetComponent<RacerAIPace>();
      if (level == Difficulty::kNormal) {
        // As built: no pace of its own, and its rocket rides the paced thrust unchanged.
        EXPECT_EQ(pace, nullptr);
        std::vector<float> sent;
        racer->GetComponent<Vehicle>()->HandleSetThrust.Add(racer, [&](float t) { sent.push_back(t); });
        Race(3.0f);
        float skill = 0.0f;
        racer->GetComponent<RacerAI>()->RequestSkill(skill);
        ASSERT_FALSE(sent.empty());
        EXPECT_FLOAT_EQ(sent.back(), racer->GetComponent<RacerAIRocket>()->PacedThrust(skill));
      } else {
        ASSERT_NE(pace, nullptr);
        Race(300.0f);
        mistakes += pace->mistakeCount();
      }
      fw::DestroyImmediate(racer);
    }
    perLevel.push_back(static_cast<float>(mistakes));
  }
  EXPECT_GT(perLevel[0], 0.0f);
  EXPECT_EQ(perLevel[1], 0.0f);
  EXPECT_GT(perLevel[2], perLevel[0]);
}

}  // namespace
}  // namespace frostwake
