/*
 * Listens to the vehicle's trigger and turn events, keeping the latest turn value to shift the
 * judged offset when a gate volume is entered. Each verdict goes to the race hub as a hit or a
 * miss. An offset too near a post also ends in Death, which fires the vehicle's death event and
 * switches the racer off.
 */
#include "game/player/PlayerGate.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Game.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void PlayerGate::Awake() {
  mGame = Game::Instance();
  mVehicle = GetComponent<Vehicle>();
  if (!mVehicle) return;
  mVehicle->HandleEnterItemTrigger.Add(this, &PlayerGate::OnEnterItemTrigger);
  mVehicle->HandleTurn.Add(this, &PlayerGate::OnTurn);
}

float PlayerGate::JudgedOffset(const Transform& inGate) const {
  return inGate.InverseTransformPoint(transform().position()).x + kTurnShift * mTurn;
}

void PlayerGate::OnEnterItemTrigger(ItemTrigger* inTrigger) {
  if (!inTrigger) return;
  const ItemTrigger::Type type = inTrigger->mType;
  // Only a gate's volumes make a pass; the lap line and the rest are not gates.
  if (type != ItemTrigger::Type::kGateHit && type != ItemTrigger::Type::kGateMissLeft &&
      type != ItemTrigger::Type::kGateMissRight)
    return;
  Transform* gate = inTrigger->transform().root();
  const uint64_t id = gate->gameObject()->GetInstanceID();
  // One verdict per pass, whichever of the gate's volumes is entered first.
  if (id == mLastHitId) return;
  const float offset = JudgedOffset(*gate);
  const Gate* built = gate->gameObject()->GetComponent<Gate>();
  // A gate of half-width 3 gives 1 here, so the hit limit becomes 2.9 and the miss band 3 to 4.5;
  // without a Gate component the constants stand.
  const float widen = built ? built->mOpeningHalfWidth - kOpeningHalfWidth : 0.0f;
  const float hitLimit = kHitLimit + widen, missInner = kMissInner + widen, missOuter = kMissOuter + widen;
  switch (type) {
    case ItemTrigger::Type::kGateHit:
      // The hit goes out before Death, because the crash that follows makes GameGates ignore later
      // hits.
      if (mGame) mGame->FireGateHit();
      if (offset < -hitLimit || offset > hitLimit) Death();
      break;
    case ItemTrigger::Type::kGateMissLeft:
      if (offset > -missOuter && offset < -missInner) Death();
      if (mGame) mGame->FireGateMiss();
      break;
    default:  // kGateMissRight
      if (offset > missInner && offset < missOuter) Death();
      if (mGame) mGame->FireGateMiss();
      break;
  }
  // Only the latest gate is remembered, so an earlier one is judged again once another has come
  // between.
  mLastHitId = id;
}

void PlayerGate::Death() {
  if (mIsDead) return;
  mIsDead = true;
  Vector3 velocity;
  if (mVehicle) {
    mVehicle->RequestVelocity(velocity);
    mVehicle->FireDeath(velocity);
  }
  gameObject()->SetActive(false);
}

}  // namespace frostwake
