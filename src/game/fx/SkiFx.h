#pragma once
// A racer's particle effects and sounds, started from its racer's and the race's events: the engine
// sound, the rocket's boost burst, the player's wind and scrape, hits, and the explosion at death (for
// the player a whole sequence of smoke, splash, damage and explosion that follows the wreck).
#include <cstdint>
#include <random>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace fw {
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace fw

namespace frostwake {

class Ski;
class Vehicle;

class SkiFx : public fw::Component {
 public:
  static constexpr int kBoostParticleCount = 10;
  static constexpr float kExplosionTime = 1.0f;
  static constexpr float kDamageTime = 0.1f;
  static constexpr float kExplosionReturnTime = 1.5f;
  static constexpr float kOceanDepth = 5.0f;
  static constexpr const char* kRocketPath = "Vis/Ski/Body/Rocket";

  fw::AudioSource* mEngineSource = nullptr;
  float mEngineVolume = 1.0f;  // the scene source's own, before speed scales it
  fw::AudioSource* mScrapeSource = nullptr;
  bool mIsDamageEmit = false;
  bool mIsExplosionEmit = false;
  bool mIsPlayer = false;
  bool mIsWaterEmit = false;
  float mT = 0.0f;
  float mOceanHeight = -1e9f;  // no water object: nothing ever falls in
  int mBoostCount = 1;
  fw::Particle mBoostParticles[kBoostParticleCount];

  fw::ParticleSystem* mBoostPS = nullptr;
  fw::ParticleSystem* mDamagePS = nullptr;
  fw::ParticleSystem* mExplosionPS = nullptr;
  fw::ParticleSystem* mSmokePS = nullptr;
  fw::ParticleSystem* mWaterPS = nullptr;
  fw::ParticleSystem* mWaterRingPS = nullptr;
  fw::ParticleSystem* mWindLeftPS = nullptr;
  fw::ParticleSystem* mWindRightPS = nullptr;

  fw::Transform* mScrapeSoundTransform = nullptr;
  fw::Transform* mWindSoundTransform = nullptr;
  Vehicle* mVehicle = nullptr;
  fw::Vector3 mLastPos;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnSetVehicle(Vehicle* inVehicle);
  void OnVisLoaded();
  void OnStartCountdown();
  void OnRaceStart();
  void OnTurn(float inTurn);
  void OnRocketBoost();
  void OnHitVehicle(float inSpeed);
  void OnDeath(fw::Vector3 inVelocity);
  void OnVehicleTransformUpdated(fw::Vector3 inPos, fw::Quaternion inRotation);
  void OnLapsCompleted();

 private:
  // An effect from the race's pool, switched on; its object comes back through outObject.
  fw::ParticleSystem* FetchEffect(const std::string& inName, fw::GameObject** outObject = nullptr);
  void MakeEngineSource();
  fw::Routine ReturnAfter(fw::GameObject* inObject, float inSeconds);
  float RandomRange(float inMin, float inMax);

  Ski* mSki = nullptr;
  // Sound variety of its own, so effects never move the race's random source.
  std::minstd_rand mRandom;
};

}  // namespace frostwake
