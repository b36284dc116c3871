#pragma once
// Sits on the radar's sensor and reports the solid "Vehicle" colliders that enter and leave it, as the
// root objects of their racers.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VehicleAIRadarCollision : public fw::Component {
 public:
  fw::Event<fw::GameObject*> HandlePlayerEnter;
  fw::Event<fw::GameObject*> HandlePlayerExit;
  int mPlayerLayer = -1;

  void Awake() override;
  void OnTriggerEnter(fw::Collider* inOther) override;
  void OnTriggerExit(fw::Collider* inOther) override;

 private:
  bool Counts(fw::Collider* inOther) const;
};

}  // namespace frostwake
