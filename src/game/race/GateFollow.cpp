/*
 * Puts the gate at its vehicle's position on each transform update and eases its rotation after
 * it. VehicleVis names the vehicle, and only then does the gate listen to it.
 */
#include "game/race/GateFollow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVis.h"

namespace frostwake {
using namespace fw;

void GateFollow::Awake() {
  if (auto* vis = GetComponent<VehicleVis>()) vis->HandleSetVehicle.Add(this, &GateFollow::OnSetVehicle);
}

// The gate moves only by following, never with a parent.
void GateFollow::Start() { transform().SetParent(nullptr, true); }

void GateFollow::OnSetVehicle(Vehicle* inVehicle) {
  if (!inVehicle) return;
  inVehicle->HandleTransformUpdated.Add(this, &GateFollow::OnTransformUpdated);
}

void GateFollow::OnTransformUpdated(Vector3 inPosition, Quaternion inRotation) {
  Transform& t = transform();
  // At 0.02 s a frame the gate turns 10 * 0.02 = 0.2 of the remaining angle, so it slows as it
  // lines up.
  t.SetPositionAndRotation(inPosition, Quaternion::Slerp(t.rotation(), inRotation, kRotationSpeed * Time::deltaTime()));
}

}  // namespace frostwake
