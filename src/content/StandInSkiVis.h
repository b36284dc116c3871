#pragma once
// Binds a racer's visual object to its racer until the real ski effects arrive: builds and paints
// the skin, follows the racer with a lean into turns, shows the flame while the rocket pushes, puffs
// on each rocket stage, shows the shadow on the ground and hides the skin when the racer dies.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class GameObject;
class Material;
class ParticleSystem;
}  // namespace fw

namespace frostwake {

class Vehicle;

class StandInSkiVis : public fw::Component {
 public:
  static constexpr float kMaxTurnAngle = 35.0f;  // lean-in yaw at full turn
  static constexpr float kRotationSpeed = 20.0f;
  static constexpr float kSkinLift = 0.15f;
  static constexpr float kFlameOffset = 0.575f;  // from the rocket's centre to its nozzle

  // Next computer racer's paint slot; back to 1 when a race's visuals go.
  static inline int sIndex = 1;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The paint index racer inRacer (0 = the player) wears: the stored paint when the stored paints
  // keep all ten racers apart, else the player's stored paint (or the first) and the nine others
  // dealt in table order.
  static int PaintIndexFor(int inRacer);

  Vehicle* vehicle() const { return mVehicle; }
  int paintIndex() const { return mPaintIndex; }
  bool isFlameOn() const { return mIsFlameOn; }

 private:
  void Bind(Vehicle* inVehicle, bool inIsPlayer);
  void OnTransformUpdated(fw::Vector3 inPos, fw::Quaternion inRotation);
  void OnTurn(float inTurn);
  void OnSetThrust(float inThrust);
  void OnRocketBoost();
  void OnIsGrounded(bool inIsGrounded);
  void OnDeath(fw::Vector3 inVelocity);
  void OnLapsCompleted();
  void SetFlame(bool inIsOn);

  Vehicle* mVehicle = nullptr;
  fw::GameObject* mSkin = nullptr;
  fw::GameObject* mShadow = nullptr;
  fw::GameObject* mFlame = nullptr;
  fw::ParticleSystem* mPuff = nullptr;
  fw::GameObject* mRocket = nullptr;
  int mPaintIndex = 0;
  float mTurn = 0.0f;
  bool mIsDead = false;
  bool mIsFlameOn = false;
};

}  // namespace frostwake
