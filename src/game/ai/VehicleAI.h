#pragma once
// A computer racer's AI hub: switches its behaviour states and says when the racer has entered a new
// group of track lines. At creation it gives the racer the shared services: steering, path, radar and
// configuration, in that order.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/ai/VehicleAIStateType.h"

namespace frostwake {

class VehicleAI : public fw::Component {
 public:
  fw::Event<StateType> HandleChangeState;
  fw::Event<float> HandleTrackLineCountChanged;
  bool mIsDebug = false;

  // Activates the state of this type; every other state deactivates.
  void FireChangeState(StateType inType) { HandleChangeState.Raise(inType); }
  // inOffset: the racer's lateral position in the new group, normalised to [-1, 1].
  void FireTrackLineCountChanged(float inOffset) { HandleTrackLineCountChanged.Raise(inOffset); }

  void Awake() override;
};

}  // namespace frostwake
