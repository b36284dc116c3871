#pragma once
// A computer racer's brain until the real one arrives: follows the racing line and fires its
// rocket in stages like the player's, a little softer the lower its skill.
#include "content/LineFollower.h"
#include "engine/scene/Component.h"

namespace frostwake {

class ItemTrigger;
class Vehicle;

class StandInRacer : public fw::Component {
 public:
  int mLevel = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Share of the player's thrust for a skill level.
  static float ThrustShare(int inLevel);

 private:
  void OnRaceStart();
  void OnEnterItemTrigger(ItemTrigger* inTrigger);
  void Fire();

  Vehicle* mVehicle = nullptr;
  LineFollower mFollower;
  float mStageThrust = 0.0f;
  float mThrust = 0.0f;
  int mStageCount = 0;
};

}  // namespace frostwake
