#pragma once
// What the debug overlay shows of the race being run: each racer's running place, its official place
// once fixed, where its pacing wants it (as a place) and its distance. Read afresh each frame from the
// race's hubs; it only reads, so the race runs the same with or without it.
#include <vector>

namespace frostwake {

class Game;

struct DebugRaceState {
  struct Racer {
    int index = 0;          // racer k of the results: 0 the player
    int place = 0;          // running place, 1 the leader
    int officialPlace = 0;  // 0 until the places are fixed
    int goalPlace = 0;      // 0 for racers without pacing (the player)
    float distance = 0.0f;
    bool dead = false;
  };

  bool inRace = false;
  bool gate = false;
  int gatesHit = 0;
  float raceDistance = 0.0f;
  std::vector<Racer> racers;

  // The running race's state; no race (a menu): inRace false and no racers.
  void Read();
  void Read(Game& inGame);

  // Where each racer's pacing wants it now, as a place among all: racer k at inDistances[0] (the
  // player's distance) plus inGoalGaps[k] when inHasGoal[k], else where it is.
  static std::vector<int> GoalPlaces(const std::vector<float>& inDistances, const std::vector<float>& inGoalGaps,
                                     const std::vector<bool>& inHasGoal, const std::vector<bool>& inDead);
};

}  // namespace frostwake
