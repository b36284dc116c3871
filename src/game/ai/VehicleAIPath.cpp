#include "game/ai/VehicleAIPath.h"

#include "engine/math/Mathf.h"
#include "game/ai/VehicleAI.h"
#include "game/track/Track.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
namespace {

using fw::Mathf;
using fw::Vector3;

// Distance along the ray from origin in direction to the plane n.x + d = 0; false when the ray runs
// parallel to the plane or meets it behind the origin.
bool RayPlane(const Vector3& n, float d, const Vector3& origin, const Vector3& dir, float& enter) {
  float vdot = Vector3::Dot(dir, n);
  float ndot = -Vector3::Dot(origin, n) - d;
  if (Mathf::Approximately(vdot, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = ndot / vdot;
  return enter > 0.0f;
}

}  // namespace

void VehicleAIPath::Info::Update(const TrackLine::Info& in, float inCenterOffset) {
  mTrackLineIndex = in.mOutTrackLineIndex;
  mTrackLineGroupID = in.mOutTrackLineGroupID;
  mLeftPos = in.mOutLeft;
  mRightPos = in.mOutRight;
  mCenterPosNoOffset = in.mOutCenter;
  if (inCenterOffset == 0.0f) {
    mCenterPos = in.mOutCenter;
  } else {
    // Strictly inside the edges, so both half-widths stay positive.
    float lane = Mathf::Clamp(inCenterOffset, -0.999f, 0.999f);
    if (lane < 0.0f)
      mCenterPos = in.mOutCenter + (in.mOutLeft - in.mOutCenter) * -lane;
    else
      mCenterPos = in.mOutCenter + (in.mOutRight - in.mOutCenter) * lane;
  }
  Vector3 toLeft = mLeftPos - mCenterPos, toRight = mRightPos - mCenterPos;
  mLeftDis = toLeft.magnitude();
  mLeftDir = toLeft.normalized();
  mRightDis = toRight.magnitude();
  mRightDir = toRight.normalized();
}

void VehicleAIPath::Awake() {
  mVehicle = GetComponent<Vehicle>();
  mVehicleAI = GetComponent<VehicleAI>();
}

float VehicleAIPath::LookAhead(float inSpeed, float inMinDis, float inMaxDis) {
  float speed = Mathf::Clamp(inSpeed, kMinOffsetSpeed, kMaxOffsetSpeed);
  return inMinDis + (inMaxDis - inMinDis) * (speed - kMinOffsetSpeed) / (kMaxOffsetSpeed - kMinOffsetSpeed);
}

void VehicleAIPath::GetPathInfo(Info& info, float inCenterOffset) {
  VehiclePhysics::GroundInfo* ground = nullptr;
  if (mVehicle) mVehicle->RequestGroundInfo(ground);
  if (!ground || !ground->mTrack) {
    info.mIsFound = false;
    return;
  }
  float speed = 0.0f;
  mVehicle->RequestSpeed(speed);
  mTrackLineInfo.mInGroundU = ground->mUV.x;
  mTrackLineInfo.mInGroundV = ground->mUV.y;
  mTrackLineInfo.mInOffsetDistance = LookAhead(speed, mMinLookAhead, mMaxLookAhead);
  mTrackLineInfo.mInTrackLineIndex = mLastTrackLineIndex;
  mTrackLineInfo.mInTrackLineGroupID = mLastTrackLineGroupID;
  ground->mTrack->RequestTrackLineInfo(mTrackLineInfo);
  // The query record is reused and its found flag never cleared: after the first success a later
  // miss answers with the previous result.
  if (!mTrackLineInfo.mIsFound) {
    info.mIsFound = false;
    return;
  }
  float lane = inCenterOffset;
  if (mTrackLineInfo.mOutTrackLineGroupID != mLastTrackLineGroupID) {
    mLastTrackLineIndex = mTrackLineInfo.mOutTrackLineIndex;
    mLastTrackLineGroupID = mTrackLineInfo.mOutTrackLineGroupID;
    mTrackLineInfo.mInTrackLineIndex = mLastTrackLineIndex;
    mTrackLineInfo.mInTrackLineGroupID = mLastTrackLineGroupID;
    info.Update(mTrackLineInfo, 0.0f);
    // Carry on in the lane the racer is in rather than swerving to the old lane on the new line.
    Position here;
    GetPathPosition(here, info, transform().position(), transform().right(), 0.0f);
    if (here.mIsRightOfCenter && info.mRightDis > 0.0f)
      lane = here.mDisToCenter / info.mRightDis;
    else if (!here.mIsRightOfCenter && info.mLeftDis > 0.0f)
      lane = -here.mDisToCenter / info.mLeftDis;
    lane = Mathf::Clamp(lane, -1.0f, 1.0f);
    if (mVehicleAI) mVehicleAI->FireTrackLineCountChanged(lane);
  }
  info.mIsFound = true;
  info.Update(mTrackLineInfo, lane);
  mLastPathInfo.mCenterPos = info.mCenterPos;
  mLastPathInfo.mLeftPos = info.mLeftPos;
  mLastPathInfo.mRightPos = info.mRightPos;
}

void VehicleAIPath::GetPathPosition(Position& pos, const Info& info, const Vector3& P, const Vector3& r, float o) {
  const Vector3& C = info.mCenterPos;
  const Vector3& L = info.mLeftDir;
  const Vector3& R = info.mRightDir;
  // The body's upright heading plane: through P, normal to its right axis.
  const float d = -Vector3::Dot(r, P);
  float e = 0.0f;
  bool shifted = false;
  if (RayPlane(r, d, C, L, e)) {
    pos.mIsRightOfCenter = false;
    pos.mDisToCenter = e;
    pos.mPos = C + L * e;
    if (o < 0.0f) {
      pos.mPos += L * -o;
      shifted = true;
    } else if (o > 0.0f && o < e) {
      pos.mPos -= L * o;
      shifted = true;
    } else if (o > 0.0f) {
      pos.mPos = C + R * (o - e);
      pos.mIsRightOfCenter = true;
      shifted = true;
    }
  } else if (RayPlane(r, d, C, R, e)) {
    pos.mIsRightOfCenter = true;
    pos.mDisToCenter = e;
    pos.mPos = C + R * e;
    if (o > 0.0f) {
      pos.mPos += R * o;
      shifted = true;
    } else if (o < 0.0f && e > -o) {
      pos.mPos -= R * -o;
      shifted = true;
    } else if (o < 0.0f) {
      pos.mPos = C + L * (-o - e);
      pos.mIsRightOfCenter = false;
      shifted = true;
    }
  } else {
    // Neither ray: position and side stay as they were; the distance is the right ray's.
    pos.mDisToCenter = e;
    return;
  }
  if (shifted) pos.mDisToCenter = (pos.mPos - C).magnitude();
  if (pos.mIsRightOfCenter && pos.mDisToCenter > info.mRightDis) {
    pos.mDisToCenter = info.mRightDis;
    pos.mPos = info.mRightPos;
  } else if (!pos.mIsRightOfCenter && pos.mDisToCenter > info.mLeftDis) {
    pos.mDisToCenter = info.mLeftDis;
    pos.mPos = info.mLeftPos;
  }
}

}  // namespace frostwake
