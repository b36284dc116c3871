#pragma once
// Counts the player's laps: every pass through the finish line is one completed lap on the race hub.
#include "engine/scene/Component.h"

namespace frostwake {

class Game;
class ItemTrigger;

class PlayerLaps : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnEnterItemTrigger(ItemTrigger* inTrigger);

  Game* mGame = nullptr;
};

}  // namespace frostwake
