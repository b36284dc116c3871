#pragma once
// The player's staged rocket: it fires at the start and steps up one stage at each finish-line
// pass while stages remain, so a race of L laps fires it L times.
#include "engine/scene/Component.h"

namespace frostwake {

class ItemTrigger;
class Vehicle;

class PlayerRocket : public fw::Component {
 public:
  static constexpr float kBaseThrust = 150.0f;
  static constexpr float kMaxThrust = 1000.0f;
  static float sStageThrust;

  float mThrust = 0.0f;
  int mStageCount = 0;
  Vehicle* mVehicle = nullptr;

  void Awake() override;
  void Start() override;

 private:
  void OnRaceStart();
  void OnEnterItemTrigger(ItemTrigger* inTrigger);
  void Fire();
};

}  // namespace frostwake
