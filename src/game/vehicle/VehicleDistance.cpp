/*
 * Reads the shared ground record each physics step and turns the growth of the texture coordinate
 * v, a 0..1 share of the piece, into length. A step without a track under the racer leaves the
 * total as it is.
 */
#include "game/vehicle/VehicleDistance.h"

#include "game/track/Track.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {

void VehicleDistance::Awake() {
  mVehicle = GetComponent<Vehicle>();
  if (mVehicle) mVehicle->HandleDistanceRequest.Add(this, &VehicleDistance::OnDistanceRequest);
}

void VehicleDistance::FixedUpdate() {
  if (!mVehicle) return;
  mGroundInfo = nullptr;
  mVehicle->RequestGroundInfo(mGroundInfo);
  if (!mGroundInfo || !mGroundInfo->mTrack) return;
  Track* track = mGroundInfo->mTrack;

  uint64_t id = track->GetInstanceID();
  if (id != mTrackId) {
    // On to another piece: the rest of the piece just left counts.
    if (mLastV != 0.0f) mDistance += (1.0f - mLastV) * mTrackDistance;
    mLastV = 0.0f;
    mTrackId = id;
    float length = 0.0f;
    track->RequestDistance(length);
    mTrackDistance = length;
  }

  float v = mGroundInfo->mUV.y;
  float progress = 0.0f;
  if (v > mLastV) {
    progress = v - mLastV;
  } else if (v < 0.1f && mLastV > 0.9f) {
    // From 0.97 to 0.02 the progress is 0.03 + 0.02 = 0.05 of the piece.
    progress = (1.0f - mLastV) + v;  // wrapped round a one-piece circuit
  }
  mDistance += progress * mTrackDistance;
  mLastV = v;
}

}  // namespace frostwake
