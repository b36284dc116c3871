#include "game/ai/GateAI.h"

#include "game/ai/VehicleAI.h"
#include "game/ai/VehicleAIConfig.h"
#include "game/ai/VehicleAISteering.h"

namespace frostwake {

const VehicleAIStateType GateAIStateRace::kType{"GateAIStateRace"};

void GateAIStateRace::Step() {
  if (!mPath || !mSteering || !mConfig) return;
  // Always the middle of the line; after a new group the lane eases back here at the turn speed.
  if (mConfig->mCenterOffset != 0.0f) mConfig->mCenterOffset = 0.0f;
  mPath->GetPathInfo(mPathInfo, mConfig->mCenterOffset);
  if (!mPathInfo.mIsFound) {
    mSteering->TurnForward();
    return;
  }
  MeasureSelf();
  mGoalPathPos = LanePoint();
  mSteering->TurnOnPath(mPathInfo, mCurrentPathPos, mGoalPathPos, mConfig->mTurnSpeed);
}

// The carrier template sets up its VehicleAI before this, so the state finds its services.
void GateAI::Awake() { gameObject()->AddComponent<GateAIStateRace>(); }

void GateAI::Start() {
  if (auto* ai = GetComponent<VehicleAI>()) ai->FireChangeState(&GateAIStateRace::kType);
}

}  // namespace frostwake
