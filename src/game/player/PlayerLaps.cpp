/*
 * Turns the vehicle's entry into a finish trigger into a lap-completed event on the race hub;
 * other trigger types are ignored.
 */
#include "game/player/PlayerLaps.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void PlayerLaps::Awake() {
  mGame = Game::Instance();
  if (Vehicle* vehicle = GetComponent<Vehicle>())
    vehicle->HandleEnterItemTrigger.Add(this, &PlayerLaps::OnEnterItemTrigger);
}

void PlayerLaps::OnEnterItemTrigger(ItemTrigger* inTrigger) {
  if (!inTrigger || inTrigger->mType != ItemTrigger::Type::kFinish) return;
  // The hub may not have existed at Awake, so it is looked up again.
  if (!mGame) mGame = Game::Instance();
  if (mGame) mGame->FireLapCompleted();
}

}  // namespace frostwake
