#pragma once
// The racer's sounds until the real ski effects arrive: each racer's own engine loop (pitch and
// volume by speed), and for the player the rev at the countdown, the wind and scrape loops riding on
// the ski, the boosts raising the wind, the damage and cooldown heard from the ski, and silence when
// the racer dies or finishes.
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class AudioSource;
}

namespace frostwake {

class Vehicle;

class StandInSkiSound : public fw::Component {
 public:
  // Called by the visual's binder once the racer is known; inRacer is the paint slot order (0 = player).
  void Bind(Vehicle* inVehicle, bool inIsPlayer, int inRacer);
  void Update() override;

  fw::AudioSource* engine() const { return mEngine.get(); }

 private:
  void OnStartCountdown();
  void OnRaceStart();
  void OnTurn(float inTurn);
  void OnRocketBoost();
  void OnDeath(fw::Vector3 inVelocity);
  void OnLapsCompleted();
  void Attach(std::string_view inName);
  void StopAll();

  Vehicle* mVehicle = nullptr;
  fw::WeakRef<fw::AudioSource> mEngine;
  float mEngineVolume = 1.0f;
  float mEngineDelay = 0.0f;
  int mBoostCount = 1;
  bool mIsPlayer = false;
  bool mIsAttached = false;
  bool mIsDone = false;
};

}  // namespace frostwake
