#pragma once
// Base of a racer's visual hub: the visual object learns which racer it shows through this, once,
// right after its loader has made it.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace frostwake {

class Vehicle;

class VehicleVis : public fw::Component {
 public:
  fw::Event<Vehicle*> HandleSetVehicle;

  void FireSetVehicle(Vehicle* inVehicle);

  // The racer last set, while it lives.
  Vehicle* vehicle() const;

 private:
  fw::WeakRef<Vehicle> mVehicle;
};

}  // namespace frostwake
