#pragma once
// An opponent's rocket: one stage at the start and one at each lap line but the last, like the
// player's, with a pacing term from its skill every 0.1 s (up to 10 units of thrust either way at Normal).
#include "engine/scene/Component.h"

namespace frostwake {

class ItemTrigger;
class RacerAIPace;
class RacerAI;
class Vehicle;

class RacerAIRocket : public fw::Component {
 public:
  // Thrust added at skill 1 and at skill -1: the level's band, taken when the racer is made.
  float mSkillThrust = 10.0f;
  float mSkillDrag = -10.0f;

  float mThrust = 150.0f;
  int mStageCount = 0;
  RacerAI* mRacerAI = nullptr;
  RacerAIPace* mPace = nullptr;  // Easy and Hard only: the racer's own share of the thrust
  Vehicle* mPlayerVehicle = nullptr;
  Vehicle* mVehicle = nullptr;
  float mWait = 0.1f;

  void Awake() override;
  void Start() override;
  void OnEnterItemTrigger(ItemTrigger* inTrigger);
  void OnGameStart();
  // The thrust with the pacing term for skill inSkill on top of the stage thrust.
  float PacedThrust(float inSkill) const;
  // A thrust as the racer's own pace and the moment's mistakes let it ride.
  float OwnShare(float inThrust) const;

 private:
  fw::Routine Pace();
};

}  // namespace frostwake
