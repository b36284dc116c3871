#include "content/LineFollower.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "game/track/Track.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehiclePhysics.h"

namespace frostwake {
using namespace fw;

namespace {

// The signed angle (degrees) from forward to inTo about up. Left-handed: forward x right is up, so a
// point on the right gives a positive angle.
float AngleTo(const Vector3& inForward, const Vector3& inTo, const Vector3& inUp) {
  return std::atan2(Vector3::Dot(Vector3::Cross(inForward, inTo), inUp), Vector3::Dot(inForward, inTo)) *
         Mathf::Rad2Deg;
}

// Asks the track for the line inAhead along from the ground's spot, on the line inFrom was found on.
bool AskLine(const VehiclePhysics::GroundInfo& inGround, float inAhead, const TrackLine::Info& inFrom,
             TrackLine::Info& ioInfo) {
  ioInfo.mIsFound = false;
  ioInfo.mInGroundU = inGround.mUV.x;
  ioInfo.mInGroundV = inGround.mUV.y;
  ioInfo.mInOffsetDistance = inAhead;
  ioInfo.mInTrackLineIndex = inFrom.mInTrackLineIndex;
  ioInfo.mInTrackLineGroupID = inFrom.mInTrackLineGroupID;
  inGround.mTrack->RequestTrackLineInfo(ioInfo);
  return ioInfo.mIsFound;
}

}  // namespace

float LineFollower::Steer(Vehicle& inVehicle) {
  VehiclePhysics::GroundInfo* ground = nullptr;
  inVehicle.RequestGroundInfo(ground);
  // In the air the last turn holds: the racer lands the way it was going.
  if (!ground || !ground->mTrack) return mLastTurn;
  if (!ground->mIsGrounded) return mLastTurn;

  // On the line found last frame.
  if (!AskLine(*ground, mLookAhead, mInfo, mInfo)) return mLastTurn;
  mInfo.mInTrackLineIndex = mInfo.mOutTrackLineIndex;
  mInfo.mInTrackLineGroupID = mInfo.mOutTrackLineGroupID;

  Transform& t = inVehicle.transform();
  Vector3 up = t.up();
  Vector3 forward = Vector3::ProjectOnPlane(t.forward(), up);
  if (mWideShare > 0.0f) {
    // How much the line itself turns from beside the racer to past the aim point says how hard the
    // bend is (the racer's own place off the line must not count).
    const bool found =
        AskLine(*ground, 0.0f, mInfo, mHereInfo) && AskLine(*ground, 3.0f * mLookAhead, mInfo, mBendInfo);
    const Vector3 inward = Vector3::ProjectOnPlane(mInfo.mOutCenter - mHereInfo.mOutCenter, up);
    const Vector3 onward = Vector3::ProjectOnPlane(mBendInfo.mOutCenter - mInfo.mOutCenter, up);
    if (found && inward.sqrMagnitude() > 1e-8f && onward.sqrMagnitude() > 1e-8f) {
      const float bend = AngleTo(inward, onward, up);
      const float w = mWideShare * Mathf::Clamp01(std::fabs(bend) / kWideBendAngle);
      // A bend to the right has its outer edge on the left.
      mInfo.mOutCenter = Vector3::Lerp(mInfo.mOutCenter, bend > 0.0f ? mInfo.mOutLeft : mInfo.mOutRight, w);
    }
  }
  Vector3 toTarget = Vector3::ProjectOnPlane(mInfo.mOutCenter - t.position(), up);
  if (forward.sqrMagnitude() < 1e-8f || toTarget.sqrMagnitude() < 1e-8f) return mLastTurn;
  float angle = AngleTo(forward, toTarget, up);
  if (mFarLookAhead > mLookAhead) {
    AskLine(*ground, mFarLookAhead, mInfo, mFarInfo);
    const Vector3 toFarPoint = mFarInfo.mOutCenter - t.position();
    const Vector3 toFar = Vector3::ProjectOnPlane(toFarPoint, up);
    // A far point well above or below the racer's own ground (a loop, a drop) is no corner to cut.
    const bool level = std::fabs(Vector3::Dot(toFarPoint, up)) < kMaxFarSlope * toFar.magnitude();
    if (mFarInfo.mIsFound && level && toFar.sqrMagnitude() > 1e-8f) {
      const float w =
          mFarShare * Mathf::Clamp01((std::fabs(AngleTo(forward, toFar, up)) - mTightBendAngle) / mTightBendSpan);
      if (w > 0.0f) angle = AngleTo(forward, Vector3::Lerp(toTarget, toFar, w), up);
    }
  }
  mLastTurn = Mathf::Clamp(angle / mFullTurnAngle, -1.0f, 1.0f);
  return mLastTurn;
}

}  // namespace frostwake
