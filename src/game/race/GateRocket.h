#pragma once
// A gate carrier's thrust: a share of the player's own rocket, so the gates stay catchable however
// the player's rocket stands (the level sets the share: 65 % at Normal); a little more once the race
// is over, so the carriers pull away.
#include "engine/scene/Component.h"

namespace frostwake {

class Vehicle;

class GateRocket : public fw::Component {
 public:
  static constexpr float kRaceShare = 0.65f;
  static constexpr float kEndShare = 0.9f;

  void Awake() override;
  void Start() override;

  float thrust() const { return mThrust; }
  float raceShare() const { return mRaceShare; }
  float playerThrust() const { return mPlayerThrust; }
  bool isRaceEnded() const { return mIsRaceEnded; }

 private:
  void OnSetVehicle(Vehicle* inVehicle) { mVehicle = inVehicle; }
  void OnPlayerSetThrust(float inThrust);
  void OnEndRace();

  float mRaceShare = kRaceShare;
  bool mIsRaceEnded = false;
  float mPlayerThrust = 0.0f;
  float mThrust = 0.0f;
  fw::WeakRef<Vehicle> mVehicle;
};

}  // namespace frostwake
