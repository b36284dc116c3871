/*
 * Subscribes to the vehicle's death event and passes it on to the race hub as two events, the
 * crash itself and then the racer's position.
 */
#include "game/player/PlayerDeath.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void PlayerDeath::Awake() {
  if (Vehicle* vehicle = GetComponent<Vehicle>()) vehicle->HandleDeath.Add(this, &PlayerDeath::OnDeath);
}

void PlayerDeath::OnDeath(Vector3 /*inVelocity*/) {
  Game* game = Game::Instance();
  if (!game) return;
  game->FirePlayerCrash();
  game->FirePlayerCrashPos(transform().position());
}

}  // namespace frostwake
