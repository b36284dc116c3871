#pragma once
// Jolts the rendering camera (the rig's first child) up and down on racer-to-racer hits and on death.
// It writes only the child's local position, so it never fights the follow, which moves the rig.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class Vehicle;

class PlayerCameraShake : public fw::Component {
 public:
  static constexpr float kDamageTime = 0.3f;
  static constexpr float kDeathTime = 0.25f;
  static constexpr float kDeathHeight = 0.5f;
  static constexpr float kMinDamageHeight = 0.05f;
  static constexpr float kMaxDamageHeight = 0.25f;
  static constexpr float kFullHitSpeed = 50.0f;  // hits at this relative speed or more shake fully

  float mDamageT = 0.0f;
  float mDamageHeight = 0.0f;
  float mDeathT = 0.0f;
  fw::GameObject* mCameraTrans = nullptr;
  fw::Vector3 mLocalPosition;

  void Awake() override;

  void OnSetVehicle(Vehicle* inVehicle);
  void OnHitVehicle(float inSpeed);
  void OnDeath(fw::Vector3 inVelocity);

 private:
  fw::Routine DamageShake();
  fw::Routine DeathShake();
  void Shake(float inHeight, float inPhase);
};

}  // namespace frostwake
