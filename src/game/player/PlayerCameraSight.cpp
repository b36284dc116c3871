#include "game/player/PlayerCameraSight.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewing.h"

namespace frostwake {
using namespace fw;

namespace {
// The track's surface and its ice: racers, gates and trigger volumes never block the view.
constexpr int kSightMask = (1 << Layers::kGround) | (1 << Layers::kIce);
}  // namespace

float PlayerCameraSight::ClearDistance(const Vector3& inOrigin, const Vector3& inDirection, float inLength) {
  // A thick ray: the middle line and four round it, so a wall the middle ray slips past still counts.
  Vector3 side = Vector3::Cross(inDirection, Vector3::up());
  if (side.sqrMagnitude() < 1e-6f) side = Vector3::Cross(inDirection, Vector3::forward());
  side = side.normalized();
  const Vector3 lift = Vector3::Cross(side, inDirection).normalized();
  const Vector3 offsets[] = {Vector3::zero(), side * kProbeRadius, side * -kProbeRadius, lift * kProbeRadius,
                             lift * -kProbeRadius};
  float clear = inLength;
  for (const Vector3& offset : offsets) {
    RaycastHit hit;
    if (Physics::Raycast(inOrigin + offset, inDirection, clear, kSightMask, hit)) clear = std::min(clear, hit.distance);
  }
  return clear;
}

void PlayerCameraSight::Awake() {
  if (Transform* child = transform().GetChild(0)) mCamera = child;
}

void PlayerCameraSight::OnEnable() { StartRoutine(PutBack()); }

void PlayerCameraSight::LateUpdate() {
  // It moves the picture only: with nobody looking there is nothing to keep clear.
  if (!mCamera || !Viewing::active()) return;
  const Transform& rig = transform();
  const Vector3 pivot = rig.position() + rig.up() * kPivotHeight;
  const Vector3 wanted = mCamera->position();
  const Vector3 toWanted = wanted - pivot;
  const float length = toWanted.magnitude();
  if (length < 1e-4f) return;
  const Vector3 direction = toWanted / length;

  const float clear = ClearDistance(pivot, direction, length);
  const float reachable = clear >= length ? 1.0f : std::max(kMinReach, (clear - kWallMargin) / length);
  // In at once, so no frame shows the wall from behind; out gently, so the picture does not jump.
  if (reachable < mReach)
    mReach = reachable;
  else
    mReach = Mathf::Lerp(mReach, reachable, Time::deltaTime() * kEaseOutRate);
  if (mReach >= 0.999f) {
    mReach = 1.0f;
    return;
  }
  mPlacedLocal = mCamera->localPosition();
  mIsMoved = true;
  mCamera->SetPosition(pivot + direction * (length * mReach));
}

Routine PlayerCameraSight::PutBack() {
  for (;;) {
    co_await EndOfFrame();
    if (mIsMoved && mCamera) mCamera->SetLocalPosition(mPlacedLocal);
    mIsMoved = false;
  }
}

}  // namespace frostwake
