/*
 * Checks how racers are ranked by distance, both as the player's running place and as the official
 * places fixed at the end. Fake racers answer the vehicles' distance and death requests from
 * values the test changes at will; GamePlace reads them and announces the player's place when it
 * changes. Official places are worked out once, after the last lap or the player's crash, and are
 * indexed in list order with the player first.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "game/player/Player.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake::testing {
namespace {

using ::testing::ElementsAre;

// A racer whose distance and death the test sets.
struct FakeRacer {
  Vehicle* vehicle = nullptr;
  float distance = 0.0f;
  bool dead = false;
};

class GamePlaceTest : public RaceFixture {
 protected:
  // The player first, then the others, each with its distance.
  void MakeRacers(const std::vector<float>& distances) {
    racers.assign(distances.size(), FakeRacer{});
    // The player's racer is not the first in the scene: the list still starts with it.
    std::vector<size_t> order;
    for (size_t k = 0; k < distances.size(); ++k) order.push_back(k);
    // Creates racer 1 before racer 0, so scene order and list order differ.
    if (order.size() > 1) std::swap(order[0], order[1]);
    for (size_t k : order) {
      fw::GameObject* obj = fw::GameObject::Create("Racer" + std::to_string(k));
      racers[k].distance = distances[k];
      racers[k].vehicle = obj->AddComponent<Vehicle>();
      // Captures the index and looks the value up at each request, so a later change to racers[k]
      // is seen without adding the handler again.
      racers[k].vehicle->HandleDistanceRequest.Add(obj, [this, k](float& d) { d = racers[k].distance; });
      racers[k].vehicle->HandleIsDeadRequest.Add(obj, [this, k](bool& d) { d = racers[k].dead; });
      // The Player component is what marks racer 0 as the player.
      if (k == 0) obj->AddComponent<Player>();
    }
  }
  void Spawned() {
    // Added before the racers are announced as spawned, so that the very first place is caught
    // too.
    game->HandlePlaceChanged.Add(game, [this](int p) { announced.push_back(p); });
    game->FireRacersSpawned();
  }
  std::vector<FakeRacer> racers;
  std::vector<int> announced;
};

TEST_F(GamePlaceTest, RunningPlaceThenOfficialPlacesWithTiesInListOrder) {
  MakeRace();
  MakeRacers({500, 600, 450, 450});
  Spawned();
  ASSERT_EQ(place->racers().size(), 4u);
  EXPECT_EQ(place->racers()[0], racers[0].vehicle);
  EXPECT_THAT(announced, ElementsAre(2));
  Frames(3);
  EXPECT_THAT(announced, ElementsAre(2));  // only changes are announced
  racers[0].distance = 700;
  Frames(1);
  EXPECT_THAT(announced, ElementsAre(2, 1));
  racers[0].distance = 500;
  // Five crossings complete the race; the places are then checked after one more frame.
  for (int i = 0; i < 5; ++i) game->FireLapCompleted();
  Frames(1);
  EXPECT_THAT(place->officialPlaces(), ElementsAre(2, 1, 3, 4));
  EXPECT_EQ(announced.back(), 2);
  std::vector<int> handed;
  game->RequestRacerPlaces(handed);
  EXPECT_THAT(handed, ElementsAre(2, 1, 3, 4));
  // Ranked once: later changes do not move the official places.
  racers[3].distance = 10000;
  Frames(2);
  EXPECT_THAT(place->officialPlaces(), ElementsAre(2, 1, 3, 4));
}

// The running place puts a level rival in front, so the player is 2nd. The official ranking treats
// ties differently: list order decides, which would favour the player.
TEST_F(GamePlaceTest, LevelWithThePlayerCountsAsAhead) {
  MakeRace();
  MakeRacers({100, 100, 50});
  Spawned();
  EXPECT_THAT(announced, ElementsAre(2));
}

TEST_F(GamePlaceTest, PlayerCrashInTheLeadEndsTheRaceInLastPlace) {
  MakeRace();
  MakeRacers({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  int ends = 0;
  game->HandleEndRace.Add(game, [&] { ++ends; });
  Spawned();
  Frames(1);
  racers[0].dead = true;
  game->FirePlayerCrash();
  EXPECT_EQ(ends, 1);
  game->FireLapCompleted();
  EXPECT_EQ(place->laps(), 5);  // laps after a crash do not count
  Frames(1);
  ASSERT_EQ(place->officialPlaces().size(), 10u);
  // Even at 900, the furthest of all, a dead racer falls behind the nine still running and comes
  // 10th.
  EXPECT_EQ(place->officialPlaces()[0], 10);
  EXPECT_EQ(announced.back(), 10);
}

TEST_F(GamePlaceTest, DeadRacersRankBehindTheRunningOnesByDistance) {
  MakeRace();
  MakeRacers({300, 900, 800, 100, 200});
  Spawned();
  racers[1].dead = true;  // furthest of all, but dead
  racers[2].dead = true;
  for (int i = 0; i < 5; ++i) game->FireLapCompleted();
  Frames(1);
  // The living come first: 300, 200 and 100 take places 1, 2 and 3. The dead follow, again by
  // distance: 900 is 4th and 800 is 5th.
  EXPECT_THAT(place->officialPlaces(), ElementsAre(1, 4, 5, 3, 2));
}

// Neighbouring floats near 7000 are about 0.0005 apart, so a tiny offset added to a distance to
// split a tie would be rounded away. The order has to come from the list index itself.
TEST(GamePlaceRank, TiesBreakByListOrderEvenAtLongDistances) {
  struct Case {
    std::vector<float> distances;
    std::vector<bool> died;
    std::vector<int> places;
  };
  const std::vector<Case> cases = {
      {{500, 600, 450, 450}, {false, false, false, false}, {2, 1, 3, 4}},
      {{7000, 7000, 7000}, {false, false, false}, {1, 2, 3}},  // a float could not split these
      {{20000.5f, 20000.5f}, {true, true}, {1, 2}},
      {{10, 10, 10}, {false, true, false}, {1, 3, 2}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(GamePlace::Rank(c.distances, c.died), c.places);
}

TEST_F(GamePlaceTest, GateRaceSetsUpNothing) {
  GameRace::sIsGate = true;
  MakeRace();
  MakeRacers({1, 2});
  Spawned();
  Frames(2);
  EXPECT_TRUE(announced.empty());
  // Filler values: they come back unchanged only if nobody answers the request.
  std::vector<int> handed = {9, 9};
  game->RequestRacerPlaces(handed);
  EXPECT_THAT(handed, ElementsAre(9, 9));
}

}  // namespace
}  // namespace frostwake::testing
