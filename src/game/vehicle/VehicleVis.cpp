/*
 * Stores the racer before raising the event, so listeners can already read it through vehicle().
 */
#include "game/vehicle/VehicleVis.h"

#include "game/vehicle/Vehicle.h"

namespace frostwake {

void VehicleVis::FireSetVehicle(Vehicle* inVehicle) {
  mVehicle = inVehicle;
  HandleSetVehicle.Raise(inVehicle);
}

Vehicle* VehicleVis::vehicle() const { return mVehicle.get(); }

}  // namespace frostwake
