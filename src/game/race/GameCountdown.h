#pragma once
// The start countdown: "3", "2", "1" half a second apart, then "Go!!!" and the race start.
#include "engine/scene/Component.h"

namespace frostwake {

class Game;

class GameCountdown : public fw::Component {
 public:
  static constexpr float kLeadIn = 1.0f;
  static constexpr float kStep = 0.5f;

  void Awake() override;

 private:
  void OnStartCountdown();
  fw::Routine Countdown();
  void Beep();

  Game* mGame = nullptr;
};

}  // namespace frostwake
