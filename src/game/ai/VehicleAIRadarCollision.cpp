/*
 * Passes the sensor's enter and exit callbacks through one shared test, so both are judged by the
 * same rule. Events go out per collider: a racer with two solid "Vehicle" colliders raises enter
 * twice.
 */
#include "game/ai/VehicleAIRadarCollision.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace frostwake {

void VehicleAIRadarCollision::Awake() { mPlayerLayer = fw::Layers::NameToLayer("Vehicle"); }

bool VehicleAIRadarCollision::Counts(fw::Collider* inOther) const {
  return inOther && !inOther->isTrigger() && inOther->layer() == mPlayerLayer;
}

void VehicleAIRadarCollision::OnTriggerEnter(fw::Collider* inOther) {
  if (Counts(inOther)) HandlePlayerEnter.Raise(inOther->rootObject());
}

void VehicleAIRadarCollision::OnTriggerExit(fw::Collider* inOther) {
  if (Counts(inOther)) HandlePlayerExit.Raise(inOther->rootObject());
}

}  // namespace frostwake
