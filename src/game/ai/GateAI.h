#pragma once
// A gate carrier's brain: one state that follows the middle of the racing line, ignoring traffic and
// the player. It steers from its first frames; its speed is the gate chase's business.
#include "engine/scene/Component.h"
#include "game/ai/VehicleAIState.h"

namespace frostwake {

class GateAIStateRace : public VehicleAIState {
 public:
  static const VehicleAIStateType kType;

 protected:
  StateType OwnType() const override { return &kType; }
  void Step() override;
};

class GateAI : public fw::Component {
 public:
  void Awake() override;
  void Start() override;
};

}  // namespace frostwake
