#pragma once
// The race camera rig's hub: the player's hub hands it the racer to follow, once, right after
// creating the rig; the follow and the shake on the same object take it from here.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class Vehicle;

class PlayerCamera : public fw::Component {
 public:
  fw::Event<Vehicle*> HandleSetVehicle;

  void FireSetVehicle(Vehicle* inVehicle) { HandleSetVehicle.Raise(inVehicle); }
};

}  // namespace frostwake
