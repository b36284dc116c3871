#pragma once
// Placing in a lap race: the player's running place every frame, and the official places of every
// racer, fixed once when the player has finished or crashed. Places come from race distance.
#include <vector>

#include "engine/scene/Component.h"

namespace frostwake {

class Game;
class Vehicle;

class GamePlace : public fw::Component {
 public:
  // Lowered from the later of two exactly equal distances, so list order breaks ties.
  static constexpr double kTieBreak = 0.0001;

  void Awake() override;

  // Racer k of this list is racer k of the results and the season (the player first).
  const std::vector<Vehicle*>& racers() const { return mRacers; }
  const std::vector<int>& officialPlaces() const { return mOfficalPlaces; }
  bool isRanked() const { return !mOfficalPlaces.empty(); }
  int laps() const { return mLaps; }

  // Official places from distances and died flags, in list order (racer 0 the player).
  static std::vector<int> Rank(const std::vector<float>& inDistances, const std::vector<bool>& inDied);

 private:
  void OnRacersSpawned();
  void OnLapCompleted();
  void OnPlayerCrash();
  void OnRacerPlacesRequest(std::vector<int>& ioPlaces) { ioPlaces = mOfficalPlaces; }
  void BuildRacerList();
  void FinalRanking();
  fw::Routine Placing();

  bool mIsPlayerCrashed = false;
  Game* mGame = nullptr;
  int mLaps = 0;
  std::vector<int> mOfficalPlaces;

  std::vector<Vehicle*> mRacers;
  std::vector<float> mDistances;
  int mLastPlace = 0;
};

}  // namespace frostwake
