/*
 * Steers an opponent through one shared step whose goal point each state supplies. Step refreshes
 * the radar targets and the path info, slides the paced lane, asks Goal for a point, shifts it by
 * the racer's own line offset and hands it to the steering. The order matters, since the Goal
 * overrides read the targets and path info filled earlier in the same step. Racing checks traffic
 * after steering, the other states before it.
 */
#include "game/ai/RacerAIStates.h"

#include <algorithm>

#include "game/ai/RacerAIPace.h"
#include "game/ai/RacerAISkill.h"
#include "game/ai/VehicleAI.h"
#include "game/ai/VehicleAIConfig.h"
#include "game/ai/VehicleAISteering.h"

namespace frostwake {

// A state is recognised by the address of its kType, as in Step's comparison, so each needs
// exactly one definition.
const VehicleAIStateType RacerAIStateRace::kType{"RacerAIStateRace"};
const VehicleAIStateType RacerAIStateRecover::kType{"RacerAIStateRecover"};
const VehicleAIStateType RacerAIStateTrafficLeft::kType{"RacerAIStateTrafficLeft"};
const VehicleAIStateType RacerAIStateTrafficRight::kType{"RacerAIStateTrafficRight"};
const VehicleAIStateType RacerAIStateTrafficLeftRight::kType{"RacerAIStateTrafficLeftRight"};

void RacerAIState::Setup() {
  VehicleAIState::Setup();
  mSkill = GetComponent<RacerAISkill>();
  mPace = GetComponent<RacerAIPace>();
}

float RacerAIState::SteeringSpeed() const { return mConfig ? mConfig->mTurnSpeed : 0.0f; }

VehicleAIPath::Position RacerAIState::SidePosition(const VehicleAIRadar::TargetInfo& target, float offset) const {
  VehicleAIPath::Position p;
  VehicleAIPath::GetPathPosition(p, mPathInfo, target.mPos, target.mRight, offset);
  return p;
}

void RacerAIState::Step() {
  // The Goal overrides use mConfig unchecked and rely on this guard.
  if (!mRadar || !mPath || !mSteering || !mConfig) return;
  mRadar->GetPlayerTargets(mRadarTargets);
  if (mType != &RacerAIStateRace::kType && mRadar->TrafficCheck(mRadarTargets)) return;
  mPath->GetPathInfo(mPathInfo, mConfig->mCenterOffset);
  if (!mPathInfo.mIsFound) {
    mSteering->TurnForward();
    return;
  }
  // The paced lane takes effect from the next frame.
  if (mSkill)
    mSkill->AdjustCenterOffset(mConfig->mCenterOffset, mPathInfo.mLeftPos, mPathInfo.mRightPos,
                               mPathInfo.mCenterPosNoOffset, mSkill->mLaneSpeed);
  MeasureSelf();
  if (!Goal()) return;
  if (mPace) {
    // A late turn keeps the input the racer had; otherwise its line strays as its pace and mistakes say.
    if (mPace->holdsTurn()) return;
    mGoalPathPos = Shifted(mGoalPathPos, mPace->lineOffset());
  }
  mSteering->TurnOnPath(mPathInfo, mCurrentPathPos, mGoalPathPos, SteeringSpeed());
}

VehicleAIPath::Position RacerAIState::Shifted(const VehicleAIPath::Position& goal, float offset) const {
  if (offset == 0.0f) return goal;
  constexpr float kEdgeShare = 0.95f;
  const float s = goal.Signed();
  // The bounds widen to take in s, so a goal already past the edge share is not pulled in, only
  // kept from going further out. With mRightDis 6, a goal at 5 shifted by 3 stops at 5.7.
  const float lo = std::min(s, -kEdgeShare * mPathInfo.mLeftDis);
  const float hi = std::max(s, kEdgeShare * mPathInfo.mRightDis);
  const float v = std::clamp(s + offset, lo, hi);
  if (v >= 0.0f) return {true, v, mPathInfo.mCenterPos + mPathInfo.mRightDir * v};
  return {false, -v, mPathInfo.mCenterPos + mPathInfo.mLeftDir * -v};
}

bool RacerAIStateRace::Goal() {
  mGoalPathPos = LanePoint();
  return true;
}

void RacerAIStateRace::Step() {
  RacerAIState::Step();
  // Racing checks traffic only after steering; a switch shows from the next frame. When the line
  // was not found the step ended before this.
  if (mRadar && mPathInfo.mIsFound) mRadar->TrafficCheck(mRadarTargets);
}

bool RacerAIStateRecover::Goal() {
  // Close enough to the centre on either side: hand over to racing and leave this frame unsteered.
  if (mCurrentPathPos.mDisToCenter < 1.0f) {
    if (mVehicleAI) mVehicleAI->FireChangeState(&RacerAIStateRace::kType);
    return false;
  }
  mGoalPathPos = LanePoint();
  return true;
}

bool RacerAIStateTrafficLeft::Goal() {
  // The point mSpacing to the right of the left neighbour counts only if it lies beyond the
  // centre: with a spacing of 3, a neighbour 1 left of centre pushes the goal to 2 right, while
  // one 5 left leaves the lane free.
  VehicleAIPath::Position p = SidePosition(mRadarTargets.mLeftTarget, mConfig->mSpacing);
  mGoalPathPos = p.mIsRightOfCenter ? p : LanePoint();
  return true;
}

bool RacerAIStateTrafficRight::Goal() {
  VehicleAIPath::Position p = SidePosition(mRadarTargets.mRightTarget, -mConfig->mSpacing);
  mGoalPathPos = p.mIsRightOfCenter ? LanePoint() : p;
  return true;
}

bool RacerAIStateTrafficLeftRight::Goal() {
  mLeftTargetPathPos = SidePosition(mRadarTargets.mLeftTarget, mConfig->mSpacing);
  mRightTargetPathPos = SidePosition(mRadarTargets.mRightTarget, -mConfig->mSpacing);
  // The left neighbour is tested first, so it wins when both would push the racer off the lane.
  if (mLeftTargetPathPos.mIsRightOfCenter)
    mGoalPathPos = mLeftTargetPathPos;
  else if (!mRightTargetPathPos.mIsRightOfCenter)
    mGoalPathPos = mRightTargetPathPos;
  else
    mGoalPathPos = LanePoint();
  return true;
}

}  // namespace frostwake
