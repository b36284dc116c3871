/*
 * Passes a share of the player's thrust on to the gate's own vehicle. Each thrust change of the
 * player is scaled and fired on that vehicle until the race ends, when the last known value is
 * scaled once more by the end share.
 */
#include "game/race/GateRocket.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVis.h"

namespace frostwake {
using namespace fw;

void GateRocket::Awake() {
  mRaceShare = RacerAIDifficulty::CurrentTuning().gate.carrierShare;
  if (auto* vis = GetComponent<VehicleVis>()) vis->HandleSetVehicle.Add(this, &GateRocket::OnSetVehicle);
}

void GateRocket::Start() {
  World* world = gameObject()->world();
  if (Player* player = world ? world->FindObjectOfType<Player>() : nullptr)
    if (auto* racer = player->GetComponent<Vehicle>()) racer->HandleSetThrust.Add(this, &GateRocket::OnPlayerSetThrust);
  if (Game* game = Game::Instance()) game->HandleEndRace.Add(this, &GateRocket::OnEndRace);
}

void GateRocket::OnPlayerSetThrust(float inThrust) {
  Vehicle* vehicle = mVehicle.get();
  // After the end the player's thrust is ignored, or a late change would replace the end share.
  if (!vehicle || mIsRaceEnded) return;
  mPlayerThrust = inThrust;
  mThrust = mRaceShare * inThrust;
  vehicle->FireSetThrust(mRaceShare * inThrust);
}

void GateRocket::OnEndRace() {
  mIsRaceEnded = true;
  // With the player last at 1000, a carrier on share 0.65 goes from 650 to 900.
  mThrust = kEndShare * mPlayerThrust;
  if (Vehicle* vehicle = mVehicle.get()) vehicle->FireSetThrust(mThrust);
}

}  // namespace frostwake
