#pragma once
// The race's rules: laps still to go, the messages at the last lap and at the finish, the one end
// of the race, and the hand-over of its result to the results screens.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace frostwake {

class Game;

class GameRace : public fw::Component {
 public:
  // The last race's result, created at the first hand-over and reused after that.
  struct Result {
    bool mIsGate = false;
    int mGatesHitCount = 0;
    std::vector<int> mRacerPlaces;
  };

  // Copies of the race to run (RaceSchedule::raceToRun), written at the hand-over before a track
  // loads; they outlive the scene. Tests set them directly, as the gate override below does.
  static bool sIsGate;
  static int sLapCount;
  // Read-only view of the last result; null before the first hand-over.
  static const Result* sRaceResult() { return sResult.get(); }
  // Forgets the last result (tests and a fresh run).
  static void ResetResult() { sResult.reset(); }

  // Test settings for a track scene started on its own.
  bool mIsGateOverride = false;
  int mLapOverride = 3;

  void Awake() override;
  void Start() override;

  int lapsToGo() const { return mLaps; }
  float raceDistance() const { return mRaceDistance; }
  bool isRaceEnded() const { return mIsRaceEnded; }

 private:
  void OnLapCompleted();
  void OnEndRace();
  void OnLapCountRequest(int& ioLaps) { ioLaps = mLaps; }
  void OnRaceDistanceRequest(float& ioDistance) { ioDistance = mRaceDistance; }
  fw::Routine HandOver();

  static std::unique_ptr<Result> sResult;

  bool mIsRaceEnded = false;
  float mRaceDistance = 0.0f;
  Game* mGame = nullptr;
  int mLaps = 0;
};

}  // namespace frostwake
