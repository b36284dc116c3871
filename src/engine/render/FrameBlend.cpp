/*
 * Capture runs after each game frame and stores a last and a previous pose per transform, shifting
 * the old last into previous. MatrixOf, PositionOf and RotationOf ask Ends for the two poses to
 * mix at the current alpha, and read the live transform when it returns false. Casters does the
 * same for the blob shadows, matching them by index.
 */
#include "engine/render/FrameBlend.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace fw {

DrawnPose DrawnPose::Of(const Transform& inTransform) {
  return {inTransform.position(), inTransform.rotation(), inTransform.lossyScale(), inTransform.localToWorldMatrix()};
}

Matrix4x4 DrawnPose::Blend(const DrawnPose& a, const DrawnPose& b, float inAlpha) {
  // The ends return the stored matrix, since one rebuilt from position, rotation and scale would
  // lose any shear from scaled parents.
  if (inAlpha <= 0.0f) return a.matrix;
  if (inAlpha >= 1.0f) return b.matrix;
  return Matrix4x4::TRS(Vector3::LerpUnclamped(a.position, b.position, inAlpha),
                        Quaternion::Slerp(a.rotation, b.rotation, inAlpha),
                        Vector3::LerpUnclamped(a.scale, b.scale, inAlpha));
}

void FrameBlend::Take(const Transform& inTransform, std::unordered_map<const Transform*, Entry>& ioNext) {
  // Several renderers or a camera can share a transform; one entry serves them all.
  if (ioNext.count(&inTransform)) return;
  const uint64_t id = inTransform.gameObject()->GetInstanceID();
  const uint64_t stamp = inTransform.changeStamp();
  Entry e;
  e.id = id;
  e.stamp = stamp;
  auto old = mEntries.find(&inTransform);
  if (old != mEntries.end() && old->second.id == id && old->second.stamp == stamp) {
    // Still where it was: nothing to blend, and nothing to read again.
    e.previous = e.last = old->second.last;
  } else {
    e.last = DrawnPose::Of(inTransform);
    const bool known = old != mEntries.end() && old->second.id == id;
    e.previous = known ? old->second.last : e.last;
    // Compared squared: a move of 30 gives 900, within 1600, and blends; one of 50 gives 2500 and
    // does not. A turn or scaling on the spot has distance 0 and still counts as moved.
    e.moved = known && (e.last.position - e.previous.position).sqrMagnitude() <= kMaxSweep * kMaxSweep;
    if (!e.moved) e.previous = e.last;
  }
  ioNext.emplace(&inTransform, e);
}

void FrameBlend::Capture(World& inWorld, float inStepSeconds) {
  mStep = inStepSeconds;
  // Built afresh, so transforms no longer drawn drop out; Take still reads the old entries, so the
  // swap comes after both loops.
  std::unordered_map<const Transform*, Entry> next;
  next.reserve(mEntries.size());
  for (MeshRenderer* r : inWorld.FindObjectsOfType<MeshRenderer>()) Take(r->transform(), next);
  for (Camera* c : Camera::allCameras()) Take(c->transform(), next);
  mEntries = std::move(next);
  // Must come before the next line, which overwrites the last list.
  mPreviousCasters = std::move(mLastCasters);
  mLastCasters = ContactShadows::casters();
}

void FrameBlend::Clear() {
  mEntries.clear();
  mPreviousCasters.clear();
  mLastCasters.clear();
}

void FrameBlend::SetAlpha(float inAlpha) { mAlpha = std::clamp(inAlpha, 0.0f, 1.0f); }

// The outputs are meaningful only when this returns true; a jump inside a frame fills them and
// still returns false.
bool FrameBlend::Ends(const Transform& inTransform, DrawnPose& outFrom, DrawnPose& outTo) const {
  if (mAlpha >= 1.0f || &inTransform == mAsItStands) return false;
  auto it = mEntries.find(&inTransform);
  if (it == mEntries.end() || it->second.id != inTransform.gameObject()->GetInstanceID()) return false;
  const Entry& e = it->second;
  const bool changed = e.stamp != inTransform.changeStamp();
  if (!mIsInFrame) {
    // Moved after the last frame, for the drawing: as it stands.
    if (changed || !e.moved) return false;
    outFrom = e.previous;
    outTo = e.last;
    return true;
  }
  // An unchanged stamp means the live pose is still the captured one, so there is nothing to
  // blend.
  if (!changed) return false;
  outFrom = e.last;
  outTo = DrawnPose::Of(inTransform);
  return (outTo.position - outFrom.position).sqrMagnitude() <= kMaxSweep * kMaxSweep;
}

Matrix4x4 FrameBlend::MatrixOf(const Transform& inTransform) const {
  DrawnPose a, b;
  return Ends(inTransform, a, b) ? DrawnPose::Blend(a, b, mAlpha) : inTransform.localToWorldMatrix();
}

Vector3 FrameBlend::PositionOf(const Transform& inTransform) const {
  DrawnPose a, b;
  return Ends(inTransform, a, b) ? Vector3::LerpUnclamped(a.position, b.position, mAlpha) : inTransform.position();
}

Quaternion FrameBlend::RotationOf(const Transform& inTransform) const {
  DrawnPose a, b;
  return Ends(inTransform, a, b) ? Quaternion::Slerp(a.rotation, b.rotation, mAlpha) : inTransform.rotation();
}

std::vector<ContactShadowCaster> FrameBlend::Casters() const {
  std::vector<ContactShadowCaster> casters = ContactShadows::casters();
  // In a frame the list now is the newest; between frames it is the last captured one.
  const std::vector<ContactShadowCaster>& from = mIsInFrame ? mLastCasters : mPreviousCasters;
  // With differing lengths an index may no longer mean the same caster, so the list is returned
  // unblended.
  if (mAlpha >= 1.0f || casters.size() != from.size()) return casters;
  for (size_t i = 0; i < casters.size(); ++i) {
    const Vector3 a = from[i].position, b = casters[i].position;
    if ((b - a).sqrMagnitude() > kMaxSweep * kMaxSweep) continue;
    // Only the position blends, radius and ground values staying current: from x 10 to 14 at alpha
    // 0.25 the blob hangs at 11.
    casters[i].position = Vector3::LerpUnclamped(a, b, mAlpha);
  }
  return casters;
}

}  // namespace fw
