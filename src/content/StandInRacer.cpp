/*
 * Drives a computer racer through its Vehicle's events: steering goes out every frame, thrust only
 * at the race start and at finish triggers. Start splits the full thrust by the lap count, and
 * each later firing adds one share.
 */
#include "content/StandInRacer.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerRocket.h"
#include "game/race/Game.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

float StandInRacer::ThrustShare(int inLevel) {
  switch (inLevel) {
    case 0:
      return 1.0f;
    case 1:
      return 0.93f;
    case 2:
      return 0.86f;
    default:
      return 0.9f;
  }
}

void StandInRacer::Awake() {
  mVehicle = GetComponent<Vehicle>();
  if (mVehicle) mVehicle->HandleEnterItemTrigger.Add(this, &StandInRacer::OnEnterItemTrigger);
  if (Game* game = Game::Instance()) game->HandleRaceStart.Add(this, &StandInRacer::OnRaceStart);
}

void StandInRacer::Start() {
  // Different aims spread the pack a little.
  mFollower.mLookAhead = 36.0f + 2.0f * static_cast<float>(mLevel);
  int laps = 0;
  if (Game* game = Game::Instance()) game->RequestLapCount(laps);
  // With no game, or no laps reported, one lap keeps the division below from dividing by zero.
  if (laps <= 0) laps = 1;
  mStageCount = laps;
  mStageThrust = PlayerRocket::kMaxThrust / static_cast<float>(laps);
}

void StandInRacer::Update() {
  if (mVehicle) mVehicle->FireTurn(mFollower.Steer(*mVehicle));
}

void StandInRacer::OnRaceStart() {
  mThrust = mStageThrust + PlayerRocket::kBaseThrust;
  Fire();
}

void StandInRacer::OnEnterItemTrigger(ItemTrigger* inTrigger) {
  // With five laps and a maximum of 1000, a stage is worth 200. The race start uses one stage and
  // four crossings the rest, so a fifth crossing fires nothing.
  if (!inTrigger || inTrigger->mType != ItemTrigger::Type::kFinish || mStageCount <= 0) return;
  mThrust = Mathf::Clamp(mThrust + mStageThrust, 0.0f, PlayerRocket::kMaxThrust);
  Fire();
}

void StandInRacer::Fire() {
  if (mVehicle) {
    // The skill share scales only what is sent; mThrust stays unscaled, so the share doesn't
    // compound from stage to stage.
    mVehicle->FireSetThrust(mThrust * ThrustShare(mLevel));
    mVehicle->FireRocketBoost();
  }
  --mStageCount;
}

}  // namespace frostwake
