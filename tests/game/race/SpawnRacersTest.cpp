/*
 * Checks how the spawner fills its grid: the player first, then computer racers by skill level,
 * each on a slot drawn at random, or just two racers at fixed marks for the tutorial. MakeGrid
 * builds the race and the spawner, and the first frame after it does the spawning, so the
 * spawner's fields must be set between the two. A fixed seed makes the slots repeatable.
 */
#include <set>

#include "RaceFixture.h"
#include "engine/math/Random.h"
#include "game/ai/RacerAI.h"
#include "game/ai/RacerAISkill.h"
#include "game/player/Player.h"
#include "game/race/SpawnRacers.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class SpawnRacersTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    fw::Random::InitState(7);
    fw::Resources::AddTemplate("Ski/Vehicle", [](fw::GameObject& root) { root.AddComponent<Vehicle>(); });
  }
  void TearDown() override {
    // This static outlives the test, and the tutorial cases leave it false.
    SpawnRacers::sIsTutorialAllowed = true;
    RaceFixture::TearDown();
  }
  // A grid of slots one unit apart along x, facing +x.
  SpawnRacers* MakeGrid(int slots) {
    MakeRace();
    fw::GameObject* grid = fw::GameObject::Create("Spawner");
    // The slots are given world positions afterwards, so this turn does not move them. It makes
    // the spawner face +x, which the racers are later expected to take over.
    grid->transform().SetRotation(fw::Quaternion::Euler(0, 90, 0));
    for (int i = 0; i < slots; ++i)
      fw::GameObject::Create("Slot" + std::to_string(i), grid)->transform().SetPosition(fw::Vector3(i, 0, 0));
    spawner = grid->AddComponent<SpawnRacers>();
    spawner->mTutorialTrans0 = fw::Vector3(0, 0, -50);
    spawner->mTutorialTrans1 = fw::Vector3(0, 0, -60);
    game->HandleRacersSpawned.Add(game, [this] { ++spawnedEvents; });
    return spawner;
  }
  SpawnRacers* spawner = nullptr;
  int spawnedEvents = 0;
};

TEST_F(SpawnRacersTest, TenSlotsGiveNineComputerRacersWithTheSkillTable) {
  MakeGrid(10);
  Frames(1);
  ASSERT_EQ(spawner->spawned().size(), 10u);
  EXPECT_NE(spawner->spawned()[0]->GetComponent<Player>(), nullptr);
  // The table holds three racers each of levels 0 and 1, two of level 2 and one of level 3.
  EXPECT_THAT(spawner->levels(), ElementsAre(0, 0, 0, 1, 1, 1, 2, 2, 3));
  // Every computer racer carries its brain, paced by its skill level.
  EXPECT_EQ(spawner->spawned()[0]->GetComponent<RacerAI>(), nullptr);
  for (size_t k = 1; k < 10; ++k) {
    RacerAISkill* skill = spawner->spawned()[k]->GetComponent<RacerAISkill>();
    ASSERT_NE(skill, nullptr);
    // Racer k has level k - 1 in the list above, since the player has none. Racers 1 to 6 are
    // levels 0 and 1 with a goal of 10, racers 7 and 8 are level 2 with 0, and racer 9 is level 3
    // with 1.
    EXPECT_FLOAT_EQ(skill->mStartDisGoal, k <= 6 ? 10.0f : (k <= 8 ? 0.0f : 1.0f)) << k;
  }
  // Every racer on its own slot, facing the spawner's forward.
  std::set<int> slots(spawner->slots().begin(), spawner->slots().end());
  // A slot used twice would appear once in the set and leave it smaller than ten.
  EXPECT_EQ(slots.size(), 10u);
  for (size_t k = 0; k < 10; ++k) {
    fw::Transform& t = spawner->spawned()[k]->transform();
    // Slot i stands at x = i, so the slot number is also the expected x.
    EXPECT_EQ(t.position(), fw::Vector3(static_cast<float>(spawner->slots()[k]), 0, 0));
    EXPECT_EQ(t.forward(), fw::Vector3(1, 0, 0));
  }
  EXPECT_EQ(spawnedEvents, 1);
  // Placing lists the racers in the spawner's creation order, the player first.
  ASSERT_EQ(place->racers().size(), 10u);
  for (size_t k = 0; k < 10; ++k) EXPECT_EQ(place->racers()[k]->gameObject(), spawner->spawned()[k]);
}

TEST_F(SpawnRacersTest, CountOverrideLimitsTheOthers) {
  MakeGrid(10)->mCountOverride = 4;
  Frames(1);
  // The override cuts the table short from the front and does not count the player, so four levels
  // make five racers.
  EXPECT_THAT(spawner->levels(), ElementsAre(0, 0, 0, 1));
  EXPECT_EQ(spawner->spawned().size(), 5u);
}

TEST_F(SpawnRacersTest, TutorialMarksOnlyWhenCheckedAndTutorialsAreDue) {
  struct Case {
    bool check;
    bool tutorialsDone;
    bool allowed;
    bool tutorial;
  };
  // The first case meets all three conditions. Each of the others breaks just one: the check is
  // off, the tutorials are done, or they are not allowed.
  for (const Case& c : {Case{true, false, true, true}, Case{false, false, true, false}, Case{true, true, true, false},
                        Case{true, false, false, false}}) {
    fw::Prefs::SetInt("TutorialRace", c.tutorialsDone ? 1 : 0);
    fw::Prefs::SetInt("TutoiralGate", c.tutorialsDone ? 1 : 0);
    SpawnRacers::sIsTutorialAllowed = c.allowed;
    MakeGrid(10)->mIsTutorialCheck = c.check;
    Frames(1);
    EXPECT_EQ(spawner->isTutorial(), c.tutorial);
    if (c.tutorial) {
      ASSERT_EQ(spawner->spawned().size(), 2u);
      EXPECT_EQ(spawner->spawned()[0]->transform().position(), fw::Vector3(0, 0, -50));
      EXPECT_EQ(spawner->spawned()[1]->transform().position(), fw::Vector3(0, 0, -60));
      // The tutorial's only opponent gets level 3, not the first entry of the usual table.
      EXPECT_THAT(spawner->levels(), ElementsAre(3));
    } else {
      EXPECT_EQ(spawner->spawned().size(), 10u);
    }
    // All cases share one world, so each has to clear away its objects before the next. The racers
    // go first because their list is read from the spawner.
    for (auto* obj : spawner->spawned()) fw::DestroyImmediate(obj);
    fw::DestroyImmediate(spawner->gameObject());
    fw::DestroyImmediate(game->gameObject());
  }
}

TEST_F(SpawnRacersTest, SameSeedSameGrid) {
  MakeGrid(10);
  Frames(1);
  // A copy, since the spawner that holds the list is destroyed before the comparison.
  std::vector<int> first = spawner->slots();
  // Starts the random sequence again from the seed used in SetUp, so that the second grid draws
  // the same numbers as the first.
  fw::Random::InitState(7);
  for (auto* obj : spawner->spawned()) fw::DestroyImmediate(obj);
  fw::DestroyImmediate(spawner->gameObject());
  fw::DestroyImmediate(game->gameObject());
  MakeGrid(10);
  Frames(1);
  EXPECT_THAT(spawner->slots(), ElementsAreArray(first));
}

}  // namespace
}  // namespace frostwake::testing
