/*
 * Subscribes to the spheres found at Awake and passes each reported force straight to the body at
 * the reported point. Spheres added later are not picked up.
 */
#include "game/vehicle/VoPhysicsBuoyantForce.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/VoPhysicsBuoyantSphere.h"

namespace frostwake {

using namespace fw;

void VoPhysicsBuoyantForce::Awake() {
  mBody = GetComponent<Rigidbody>();
  // Depth first: this object, then each child in order.
  for (VoPhysicsBuoyantSphere* sphere : gameObject()->GetComponentsInChildren<VoPhysicsBuoyantSphere>(true))
    sphere->HandleBuoyancyForce.Add(this, &VoPhysicsBuoyantForce::OnBuoyancyForce);
}

void VoPhysicsBuoyantForce::OnBuoyancyForce(Vector3 force, Vector3 position) {
  // The weak reference is checked on every call, so a missing body just drops the force.
  if (Rigidbody* body = mBody.get()) body->AddForceAtPosition(force, position, ForceMode::kForce);
}

}  // namespace frostwake
