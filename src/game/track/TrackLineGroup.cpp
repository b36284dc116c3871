#include "game/track/TrackLineGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/track/Track.h"

namespace frostwake {

using namespace fw;

int TrackLineGroup::sHops = 0;

namespace {
// Look-aheads are tens of units and pieces hundreds long, so a query handed on more than a few times
// is broken. Each hand-over is a nested request, so the limit also bounds the stack it takes.
constexpr int kMaxHops = 64;
}  // namespace

void TrackLineGroup::Awake() {
  mID = static_cast<int>(GetInstanceID());
  mTrack = GetComponent<Track>();
  mTrackLines.clear();
  for (Transform* child : transform().children())
    if (auto* line = child->gameObject()->GetComponent<TrackLine>()) mTrackLines.push_back(line);
  if (mTrack) {
    mTrack->HandleTrackLineInfoRequest.Add(this, &TrackLineGroup::OnTrackLineInfoRequest);
    mTrack->HandleDistanceRequest.Add(this, &TrackLineGroup::OnDistanceRequest);
  }
}

void TrackLineGroup::OnDistanceRequest(float& inDistance) {
  if (!mTrackLines.empty()) inDistance = mTrackLines[0]->mDistance;
}

void TrackLineGroup::OnTrackLineInfoRequest(TrackLine::Info& inInfo) {
  if (mTrackLines.empty()) return;
  const float r0 = mTrackLines[0]->mVDistanceRatio;

  // The wanted point lies beyond this piece: hand the rest of the look-ahead to the next one.
  if (r0 > 0.0f && inInfo.mInOffsetDistance * r0 + inInfo.mInGroundV > 1.0f) {
    inInfo.mInOffsetDistance -= (1.0f - inInfo.mInGroundV) / r0;
    inInfo.mInGroundV = 0.0f;
    Track* next = mTrack ? Track::Next(mTrack->mIndex) : nullptr;
    if (!next) return;
    if (sHops >= kMaxHops) {
      LogError("TrackLineGroup: look-ahead runs through too many pieces");
      return;
    }
    ++sHops;
    next->RequestTrackLineInfo(inInfo);
    --sHops;
    return;
  }

  const int count = static_cast<int>(mTrackLines.size());
  if (inInfo.mInTrackLineGroupID == mID) {
    inInfo.mOutTrackLineIndex = inInfo.mInTrackLineIndex;
    inInfo.mOutTrackLineGroupID = inInfo.mInTrackLineGroupID;
    // A stale index from a record reused across scenes must not read past the lines.
    if (inInfo.mOutTrackLineIndex < 0 || inInfo.mOutTrackLineIndex >= count) inInfo.mOutTrackLineIndex = 0;
  } else {
    inInfo.mOutTrackLineIndex = 0;
    inInfo.mOutTrackLineGroupID = mID;
    if (count > 1) {
      Vector3 p = mTrackLines[0]->GetPos(inInfo.mInGroundU, inInfo.mInGroundV);
      float best = Vector3::SqrDistance(mTrackLines[0]->GetCenterPos(inInfo.mInGroundV), p);
      for (int i = 1; i < count; ++i) {
        float d = Vector3::SqrDistance(mTrackLines[i]->GetCenterPos(inInfo.mInGroundV), p);
        if (d < best) {
          best = d;
          inInfo.mOutTrackLineIndex = i;
        }
      }
    }
  }
  mTrackLines[inInfo.mOutTrackLineIndex]->GetInfo(inInfo);
}

}  // namespace frostwake
