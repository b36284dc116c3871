#pragma once
// Decides when a racer dies: touching ice, entering a death zone, or 3 seconds in the air. There are no
// hit points. Deaf to everything until the race starts, so nothing kills a racer on the grid.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class Rigidbody;
}

namespace frostwake {

class ItemTrigger;
class Vehicle;

class VehicleDamage : public fw::Component {
 public:
  static constexpr float kAirDeathTime = 3.0f;
  static constexpr float kDamageSpeed = 10.0f;

  bool mIsDead = false;
  bool mIsGrounded = false;
  bool mIsPlayer = false;  // set by the player's hub on its own racer
  float mAirTime = 0.0f;
  Vehicle* mVehicle = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Death(fw::Vector3 inVel);

 private:
  void OnRaceStart();
  void OnIsDeadRequest(bool& inIsDead) { inIsDead = mIsDead; }
  void OnHitIce(fw::Vector3 inVel) { Death(inVel); }
  void OnEnterItemTrigger(ItemTrigger* inTrigger);
  void OnHitVehicle(float inSpeed);
  void OnIsGrounded(bool inIsGrounded);
  void DieWithCurrentVelocity();
  void PlayHardLanding();

  fw::Rigidbody* mBody = nullptr;
  bool mIsListening = false;

 public:
  int mHardLandingCount = 0;  // landings that played the damage sound
};

}  // namespace frostwake
