#pragma once
// Base of a computer racer's behaviour states. Exactly one state is active at a time, chosen by a
// state type broadcast on the AI hub; every state starts inactive. The active state's step runs once a
// frame after all frame updates.
#include "engine/scene/Component.h"
#include "game/ai/VehicleAIPath.h"
#include "game/ai/VehicleAIRadar.h"
#include "game/ai/VehicleAIStateType.h"

namespace frostwake {

class VehicleAI;
class VehicleAIConfig;
class VehicleAISteering;

class VehicleAIState : public fw::Component {
 public:
  VehicleAI* mVehicleAI = nullptr;
  VehicleAIRadar* mRadar = nullptr;
  VehicleAIRadar::PlayerTargets mRadarTargets;
  VehicleAIPath* mPath = nullptr;
  VehicleAIPath::Info mPathInfo;
  VehicleAISteering* mSteering = nullptr;
  VehicleAIConfig* mConfig = nullptr;
  VehicleAIPath::Position mCurrentPathPos;
  VehicleAIPath::Position mGoalPathPos;
  StateType mType = nullptr;

  void Awake() final { Setup(); }
  void LateUpdate() final { Step(); }
  void OnChangeState(StateType inT);

 protected:
  // Derived states run this first, then fetch their own companions.
  virtual void Setup();
  virtual StateType OwnType() const = 0;
  virtual void Step() = 0;
  // The lane point as a goal: distance 0, marked right of centre.
  VehicleAIPath::Position LanePoint() const { return {true, 0.0f, mPathInfo.mCenterPos}; }
  void MeasureSelf();
};

}  // namespace frostwake
