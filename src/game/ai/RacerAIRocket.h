#pragma once
// An opponent's rocket: one stage at the start and one at each lap line but the last, like the
// player's, with a pacing term of up to 10 units of thrust either way from its skill every 0.1 s.
#include "engine/scene/Component.h"

namespace frostwake {

class ItemTrigger;
class RacerAI;
class Vehicle;

class RacerAIRocket : public fw::Component {
 public:
  static constexpr float kSkillThrust = 10.0f;
  static constexpr float kSkillDrag = -10.0f;

  float mThrust = 150.0f;
  int mStageCount = 0;
  RacerAI* mRacerAI = nullptr;
  Vehicle* mPlayerVehicle = nullptr;
  Vehicle* mVehicle = nullptr;
  float mWait = 0.1f;

  void Awake() override;
  void Start() override;
  void OnEnterItemTrigger(ItemTrigger* inTrigger);
  void OnGameStart();
  // The thrust with the pacing term for skill inSkill on top of the stage thrust.
  float PacedThrust(float inSkill) const;

 private:
  fw::Routine Pace();
};

}  // namespace frostwake
