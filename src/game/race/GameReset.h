#pragma once
// Return pressed during a race starts the track scene again: only once the race is under way (after
// "Go!!!"), and never while the pause panel is up, so Return on a panel does not throw the race away.
// The phones restart at once; the desktop asks first through the pause panel (GamePause::AskRestart).
#include "engine/scene/Component.h"

namespace frostwake {

class Game;

class GameReset : public fw::Component {
 public:
  void Awake() override;

  bool isRaceStarted() const { return mIsRaceStarted; }

 private:
  void OnRaceStart() { mIsRaceStarted = true; }
  void OnReset();
  bool mIsRaceStarted = false;
};

}  // namespace frostwake
