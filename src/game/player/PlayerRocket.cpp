/*
 * Splits the maximum thrust into one stage per lap, then fires at the race start and at
 * finish-line passes, raising the thrust each time. Start must run before the race start event,
 * since it sets both the stage size and the count that Fire uses up.
 */
#include "game/player/PlayerRocket.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/core/Game.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

float PlayerRocket::sStageThrust = 0.0f;

void PlayerRocket::Awake() {
  mVehicle = GetComponent<Vehicle>();
  if (mVehicle) mVehicle->HandleEnterItemTrigger.Add(this, &PlayerRocket::OnEnterItemTrigger);
  if (Game* game = Game::Instance()) game->HandleRaceStart.Add(this, &PlayerRocket::OnRaceStart);
}

void PlayerRocket::Start() {
  int laps = 0;
  if (Game* game = Game::Instance()) game->RequestLapCount(laps);
  if (laps <= 0) {
    // Nothing answered: one stage rather than a division by zero.
    LogWarning("PlayerRocket: no lap count");
    laps = 1;
  }
  mStageCount = laps;
  // With 3 laps a stage is about 333: the start fires at 483, the first pass at 817, and the
  // second is clamped from 1150 to 1000. The third finds no stages left.
  sStageThrust = kMaxThrust / static_cast<float>(laps);
}

void PlayerRocket::OnRaceStart() {
  mThrust = sStageThrust + kBaseThrust;
  Fire();
}

void PlayerRocket::OnEnterItemTrigger(ItemTrigger* inTrigger) {
  if (!inTrigger || inTrigger->mType != ItemTrigger::Type::kFinish || mStageCount <= 0) return;
  mThrust = Mathf::Clamp(mThrust + sStageThrust, 0.0f, kMaxThrust);
  Fire();
}

void PlayerRocket::Fire() {
  if (mVehicle) {
    mVehicle->FireSetThrust(mThrust);
    mVehicle->FireRocketBoost();
  }
  --mStageCount;
}

}  // namespace frostwake
