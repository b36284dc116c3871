#pragma once
// Counts what happens in a race and, when the race scene ends (however it ends, the quit path too),
// sends one event: "GateTutorialEnded", "RaceTutorialEnded", "GateRaceEnded" or "RaceEnded". Sits on
// the race object beside the race hub Game.
#include "engine/scene/Component.h"
#include "game/services/AnalyticsEvent.h"

namespace frostwake {

class GameAnalytics : public fw::Component {
 public:
  AnalyticsParams mDictionary;
  int mGates = 0;
  int mLaps = 0;
  int mPlace = 0;
  bool mIsCrash = false;
  int mLapCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGateHit() { ++mGates; }
  void OnLapCompleted() { ++mLaps; }
  void OnPlaceChanged(int inPlace) { mPlace = inPlace; }
  void OnPlayerCrash() { mIsCrash = true; }
  void SendRaceEnd();
};

}  // namespace frostwake
