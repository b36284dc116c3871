// Where the overlay says each racer's pacing wants it: the player where it is, every paced racer at the
// player's distance plus its wanted gap, ranked as the race ranks (the fallen last).
#include <gtest/gtest.h>

#include <vector>

#include "app/DebugRaceState.h"

namespace frostwake {
namespace {

TEST(DebugRaceStateTest, GoalPlacesRankThePacedRacersAtThePlayersDistancePlusTheirGaps) {
  struct Case {
    const char* what;
    std::vector<float> distances, gaps;
    std::vector<bool> paced, dead;
    std::vector<int> places;
  };
  const Case cases[] = {
      {"gaps ahead and behind, whatever the racers' own distances",
       {100, 500, 0, 90},
       {0, -20, 30, 5},
       {false, true, true, true},
       {false, false, false, false},
       {3, 4, 1, 2}},
      {"a racer without pacing stays where it is",
       {100, 150, 80},
       {0, 0, -10},
       {false, false, true},
       {false, false, false},
       {2, 1, 3}},
      {"the fallen rank last, the player too",
       {100, 50, 70},
       {0, 10, 20},
       {false, true, true},
       {true, false, true},
       {3, 1, 2}},
      {"no racers", {}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DebugRaceState::GoalPlaces(c.distances, c.gaps, c.paced, c.dead), c.places);
  }
}

TEST(DebugRaceStateTest, NoRunningRaceReadsAsNoRace) {
  DebugRaceState state;
  state.inRace = true;
  state.racers.resize(3);
  state.Read();
  EXPECT_FALSE(state.inRace);
  EXPECT_TRUE(state.racers.empty());
}

}  // namespace
}  // namespace frostwake
