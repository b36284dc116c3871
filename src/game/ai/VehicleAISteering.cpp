/*
 * Turns a chosen point into a smoothed turn input in -1..1. The three public turn methods differ
 * only in how they pick mTurnPos; all end in Steer, which carries mLastInput from call to call, so
 * a change of goal bends the input instead of making it jump.
 */
#include "game/ai/VehicleAISteering.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {

using fw::Mathf;
using fw::Vector3;

void VehicleAISteering::Awake() {
  mVehicle = GetComponent<Vehicle>();
  if (mVehicle) mVehicle->HandleIsGrounded.Add(this, &VehicleAISteering::OnIsGrounded);
}

void VehicleAISteering::TurnOnPath(const VehicleAIPath::Info& info, const VehicleAIPath::Position& current,
                                   const VehicleAIPath::Position& goal, float inSpeed) {
  mCurrentPathPos = current.mPos;
  mGoalPathPos = goal.mPos;
  if (info.mTrackLineIndex != mLastTrackLineIndex || info.mTrackLineGroupID != mLastTrackLineGroupID) {
    // A new line: the sideways target restarts where the racer is, so the steering does not jump.
    mLastTrackLineIndex = info.mTrackLineIndex;
    mLastTrackLineGroupID = info.mTrackLineGroupID;
    mLastOffset = current.Signed();
  }
  // The target moves at most inSpeed units per second: at speed 2 and a 0.02 s frame it shifts by
  // 0.04.
  mLastOffset = Mathf::MoveTowards(mLastOffset, goal.Signed(), inSpeed * fw::Time::deltaTime());
  if (mLastOffset > 0.0f)
    mTurnPos = info.mCenterPos + info.mRightDir * mLastOffset;
  else if (mLastOffset < 0.0f)
    mTurnPos = info.mCenterPos + info.mLeftDir * -mLastOffset;
  else
    mTurnPos = info.mCenterPos;
  Steer();
}

// A point straight ahead wants input 0, so the last turn eases out over several frames.
void VehicleAISteering::TurnForward() {
  mTurnPos = transform().position() + transform().forward();
  Steer();
}

void VehicleAISteering::Turn(const Vector3& inT) {
  mTurnPos = inT;
  Steer();
}

float VehicleAISteering::WantedInput(const fw::Transform& from, const Vector3& turnPos, float m) {
  if (m == 0.0f) return 0.0f;
  Vector3 local = from.InverseTransformPoint(turnPos);
  // Dropping the local height leaves only the turn about the racer's own up axis.
  local.y = 0.0f;
  Vector3 d = (from.TransformPoint(local) - from.position()).normalized();
  float s = Vector3::Dot(d, from.right()) >= 0.0f ? 1.0f : -1.0f;
  float a = Vector3::Angle(from.forward(), d);
  // For example, 1 degree to the right at 100 degrees per second and a 0.02 s physics step gives 1
  // / 100 / 0.02 = 0.5. The result can lie far outside -1..1; Steer clamps it after smoothing.
  return s * a / m / fw::Time::fixedDeltaTime();
}

void VehicleAISteering::Steer() {
  float m = 0.0f;
  if (mVehicle) mVehicle->RequestMaxTurnAngle(m);
  if (m == 0.0f) return;
  float w = WantedInput(transform(), mTurnPos, m);
  // At a 0.02 s frame this closes 0.15 of the gap. The cap at 1 keeps frames longer than about
  // 0.13 s from overshooting the wanted input.
  float input = mLastInput + (w - mLastInput) * Mathf::Min(1.0f, kReactionSpeed * fw::Time::deltaTime());
  mLastInput = Mathf::Clamp(input, -1.0f, 1.0f);
  // In the air the input is still followed but not sent.
  if (mIsGrounded && mVehicle) mVehicle->FireTurn(mLastInput);
}

}  // namespace frostwake
