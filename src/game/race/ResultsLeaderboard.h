#pragma once
// The season standings after an ordinary race: the race's points are added to the season here, and
// ten cards, one per racer, slide from the places before the race to the places after it.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/race/GameRace.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class Results;

class ResultsLeaderboard : public fw::Component {
 public:
  // The high-score leaderboard's identifier on each store (the service's configuration).
  static constexpr const char* kAndroidHighScoreBoard = "AndroidLeaderboardID";
  static constexpr const char* kAppleHighScoreBoard = "AppleLeaderboardID";
  static constexpr const char* kPanelPath = "Canvas/Safe area/Leaderboard";
  static constexpr const char* kPlaceCardPath = "Canvas/Safe area/Leaderboard/PlaceCard";
  static constexpr const char* kNextButtonPath = "Canvas/Safe area/Leaderboard/NextButton";
  // The engine cannot copy a live object, so the scene's card and its clones come from one template.
  static constexpr const char* kPlaceCardTemplate = "Results/PlaceCard";
  static constexpr float kSlideTime = 0.25f;
  static constexpr int kRacers = 10;

  // Season places for points: 1 + the racers with strictly more (ties share: 1, 2, 2, 4).
  static std::vector<int> PlacesFor(const std::vector<int>& inPoints);
  // Before the first race everybody has 0: the places are the racer order.
  static std::vector<int> PreviousPlacesFor(const std::vector<int>& inPoints);
  // A card's height, in cards, above the list's middle: 4.5 for place 1 down to -4.5 for place 10;
  // racers sharing a place stack downwards in racer order.
  static float GetOffset(int inIndex, const std::vector<int>& inPlaceList);
  // What a computer racer scores in a gate race: a random draw, mostly the upper part of 0..inMaxGates.
  static int DrawGateRacerPoints(int inMaxGates);
  // What each of the ten racers gains for a race's result (nothing when there was no race).
  static std::vector<int> RaceGains(const GameRace::Result* inResult, int inMaxGates);

  std::array<fw::WeakRef<fw::GameObject>, kRacers> mPlaceCards;
  std::vector<int> mPoints;
  std::vector<int> mPreviousPlaces;
  std::vector<int> mPlaces;

  void Awake() override;

  void OnShowLeaderboard();
  void OnNextButton();
  void OnEscapeKey();
  void SetPointsAndPlaces();

 private:
  void MakePlaceCards();
  fw::Routine MovePlaceCards();

  Results* mResults = nullptr;
  bool mIsShown = false;
  bool mIsLeaving = false;  // Next acts once: twice would move the season on by two races
};

}  // namespace frostwake
