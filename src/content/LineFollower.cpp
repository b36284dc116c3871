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

float LineFollower::Steer(Vehicle& inVehicle) {
  VehiclePhysics::GroundInfo* ground = nullptr;
  inVehicle.RequestGroundInfo(ground);
  // In the air the last turn holds: the racer lands the way it was going.
  if (!ground || !ground->mTrack) return mLastTurn;
  if (!ground->mIsGrounded) return mLastTurn;

  mInfo.mIsFound = false;
  mInfo.mInGroundU = ground->mUV.x;
  mInfo.mInGroundV = ground->mUV.y;
  mInfo.mInOffsetDistance = mLookAhead;
  ground->mTrack->RequestTrackLineInfo(mInfo);
  if (!mInfo.mIsFound) return mLastTurn;
  mInfo.mInTrackLineIndex = mInfo.mOutTrackLineIndex;
  mInfo.mInTrackLineGroupID = mInfo.mOutTrackLineGroupID;

  Transform& t = inVehicle.transform();
  Vector3 up = t.up();
  Vector3 forward = Vector3::ProjectOnPlane(t.forward(), up);
  Vector3 toTarget = Vector3::ProjectOnPlane(mInfo.mOutCenter - t.position(), up);
  if (forward.sqrMagnitude() < 1e-8f || toTarget.sqrMagnitude() < 1e-8f) return mLastTurn;
  // Left-handed: forward x right is up, so a target on the right gives a positive angle.
  float sine = Vector3::Dot(Vector3::Cross(forward, toTarget), up);
  float cosine = Vector3::Dot(forward, toTarget);
  float angle = std::atan2(sine, cosine) * Mathf::Rad2Deg;
  mLastTurn = Mathf::Clamp(angle / mFullTurnAngle, -1.0f, 1.0f);
  return mLastTurn;
}

}  // namespace frostwake
