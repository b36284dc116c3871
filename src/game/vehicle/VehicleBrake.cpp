/*
 * Raises the hub's brake event with true in Start and with false on race start, keeping no brake
 * state of its own.
 */
#include "game/vehicle/VehicleBrake.h"

#include "game/core/Game.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {

void VehicleBrake::Awake() {
  mVehicle = GetComponent<Vehicle>();
  if (Game* game = Game::Instance()) game->HandleRaceStart.Add(this, &VehicleBrake::OnRaceStart);
}

void VehicleBrake::Start() {
  if (mVehicle) mVehicle->FireSetBrake(true);
}

void VehicleBrake::OnRaceStart() {
  if (mVehicle) mVehicle->FireSetBrake(false);
}

}  // namespace frostwake
