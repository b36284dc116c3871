#pragma once
// The lap counter ("Lap 2 / 5") or, in a gate race, the gate counter ("Gate 3 / 10"), which
// freezes and turns dark red at the first missed gate.
#include "engine/scene/Component.h"

namespace fw {
class Text;
}

namespace frostwake {

class Game;

class PlayerHudLaps : public fw::Component {
 public:
  // A gate race always counts to ten gates.
  static constexpr int kGateTotal = 10;

  bool mIsGateMissed = false;
  int mCurrentLap = 1;
  int mGateCount = 0;
  int mLapCount = 0;
  fw::Text* mText = nullptr;

  void Awake() override;
  void Start() override;

  void OnGateHit();
  void OnGateMiss();
  void OnLapCompleted();

 private:
  void ShowGates();
  void ShowLaps();
  Game* mGame = nullptr;
};

}  // namespace frostwake
