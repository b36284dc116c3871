/*
 * Turns hub events and an air clock into a single death. Grounded changes switch this component on
 * and off, so Update counts airborne time only. Ice, death zones and the clock all end in Death,
 * which tells the hub and deactivates the object.
 */
#include "game/vehicle/VehicleDamage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/core/Game.h"
#include "game/core/VoSound.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {

void VehicleDamage::Awake() {
  mVehicle = GetComponent<Vehicle>();
  if (mVehicle) mVehicle->HandleIsDeadRequest.Add(this, &VehicleDamage::OnIsDeadRequest);
}

void VehicleDamage::Start() {
  if (Game* game = Game::Instance()) game->HandleRaceStart.Add(this, &VehicleDamage::OnRaceStart);
  // The air clock stands still until the hub reports take-off, which is heard only after race
  // start.
  SetEnabled(false);
}

void VehicleDamage::OnRaceStart() {
  // A repeated race start must not subscribe the handlers twice.
  if (!mVehicle || mIsListening) return;
  mIsListening = true;
  mVehicle->HandleIsGrounded.Add(this, &VehicleDamage::OnIsGrounded);
  mVehicle->HandleEnterItemTrigger.Add(this, &VehicleDamage::OnEnterItemTrigger);
  mVehicle->HandleHitIce.Add(this, &VehicleDamage::OnHitIce);
  mVehicle->HandleHitVehicle.Add(this, &VehicleDamage::OnHitVehicle);
}

void VehicleDamage::OnEnterItemTrigger(ItemTrigger* inTrigger) {
  if (inTrigger && inTrigger->mType == ItemTrigger::Type::kDeath) DieWithCurrentVelocity();
}

void VehicleDamage::OnHitVehicle(float inSpeed) {
  if (inSpeed > kDamageSpeed && mVehicle) mVehicle->FireDamage();
}

void VehicleDamage::OnIsGrounded(bool inIsGrounded) {
  mIsGrounded = inIsGrounded;
  // Must read the air time before the reset below: 0.3 s aloft plays the sound, 0.2 s does not.
  if (inIsGrounded && mIsPlayer && mAirTime > 0.25f) PlayHardLanding();
  // The air clock only needs to run while airborne.
  SetEnabled(!inIsGrounded);
  mAirTime = 0.0f;
}

void VehicleDamage::PlayHardLanding() {
  ++mHardLandingCount;
  if (VoSound::sInstance) VoSound::sInstance->Play("Damage", 0.75f);
}

void VehicleDamage::Update() {
  mAirTime += fw::Time::deltaTime();
  if (mAirTime >= kAirDeathTime) DieWithCurrentVelocity();
}

void VehicleDamage::DieWithCurrentVelocity() {
  fw::Vector3 vel;
  if (mVehicle) mVehicle->RequestVelocity(vel);
  Death(vel);
}

void VehicleDamage::Death(fw::Vector3 inVel) {
  if (mIsDead) return;
  // Set before the event, so a subscriber that asks or calls Death again already finds the racer
  // dead.
  mIsDead = true;
  if (mVehicle) mVehicle->FireDeath(inVel);
  gameObject()->SetActive(false);
}

}  // namespace frostwake
