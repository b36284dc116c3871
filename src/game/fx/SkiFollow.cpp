/*
 * Places the visual from the racer's transform updates, with the latest turn from OnTurn added as
 * a lean. Start detaches it from its parent, so these updates are what moves it, and OnDeath sets
 * mIsDead, after which turns and updates are ignored.
 */
#include "game/fx/SkiFollow.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVis.h"

namespace frostwake {
using namespace fw;

void SkiFollow::Awake() {
  mTransform = &transform();
  if (auto* vis = GetComponent<VehicleVis>()) vis->HandleSetVehicle.Add(this, &SkiFollow::OnSetVehicle);
}

// Free of any parent, the visual moves only by following.
void SkiFollow::Start() { transform().SetParent(nullptr, true); }

void SkiFollow::OnSetVehicle(Vehicle* inVehicle) {
  if (!inVehicle) return;
  inVehicle->HandleTurn.Add(this, &SkiFollow::OnTurn);
  inVehicle->HandleTransformUpdated.Add(this, &SkiFollow::OnTransformUpdated);
  inVehicle->HandleDeath.Add(this, &SkiFollow::OnDeath);
}

void SkiFollow::OnTurn(float inTurn) {
  // A turn that is not a number is dropped and the last good one stays, as mTurn goes straight
  // into the rotation.
  if (mIsDead || std::isnan(inTurn)) return;
  mTurn = Mathf::Clamp(inTurn, -1.0f, 1.0f);
}

void SkiFollow::OnTransformUpdated(Vector3 inPos, Quaternion inRotation) {
  if (mIsDead) return;
  // The old rotation must be read before the racer's is written, since it is where the smoothing
  // starts.
  const Quaternion from = mTransform->rotation();
  mTransform->SetPositionAndRotation(inPos, inRotation);
  // The lean is added to the racer's own rotation, about its own up axis: a turn of 0.5 gives 17.5
  // degrees.
  mTransform->Rotate(Vector3::up(), mTurn * kMaxTurnAngle, Space::kSelf);
  const Quaternion to = mTransform->rotation();
  // Only the rotation is eased; the position set above stays exact. At 60 frames a second a frame
  // covers a third of the way.
  mTransform->SetRotation(Quaternion::Slerp(from, to, Time::deltaTime() * kRotationSpeed));
}

void SkiFollow::OnDeath(Vector3) { mIsDead = true; }

}  // namespace frostwake
