/*
 * Gathers a state's companion components, subscribes it to the hub's state broadcast and switches
 * it on or off as types arrive. The own type is stored before subscribing, because the handler
 * compares each broadcast with it.
 */
#include "game/ai/VehicleAIState.h"

#include "game/ai/VehicleAI.h"
#include "game/ai/VehicleAIConfig.h"
#include "game/ai/VehicleAISteering.h"
#include "game/util/VoDebug.h"

namespace frostwake {

void VehicleAIState::Setup() {
  mType = OwnType();
  mVehicleAI = GetComponent<VehicleAI>();
  mConfig = GetComponent<VehicleAIConfig>();
  mRadar = GetComponent<VehicleAIRadar>();
  mPath = GetComponent<VehicleAIPath>();
  mSteering = GetComponent<VehicleAISteering>();
  mRadarTargets = {};
  mPathInfo = {};
  mCurrentPathPos = {};
  mGoalPathPos = {};
  if (mVehicleAI) mVehicleAI->HandleChangeState.Add(this, &VehicleAIState::OnChangeState);
  SetEnabled(false);
}

void VehicleAIState::OnChangeState(StateType inT) {
  if (inT != mType) {
    SetEnabled(false);
    return;
  }
  // A repeated broadcast of the running state's type leaves it running, with no second enable or
  // log line.
  if (enabled()) return;
  SetEnabled(true);
  if (mVehicleAI && mVehicleAI->mIsDebug)
    VoDebug::Log(std::string(inT ? inT->mName : ""), std::string(mType->mName), std::string("On"));
}

// Measures against mPathInfo as it stands, which this class only resets in Setup.
void VehicleAIState::MeasureSelf() {
  VehicleAIPath::GetPathPosition(mCurrentPathPos, mPathInfo, transform().position(), transform().right(), 0.0f);
}

}  // namespace frostwake
