/*
 * Builds a hidden pair of bodies at start-up, an anchor fixed to the object and a loose follower,
 * and ties them with a sprung joint. The physics engine then moves the follower, and Offset only
 * reads how far it trails. Until Start has run, the offsets are zero.
 */
#include "game/vehicle/VoPhysicsBounce.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace frostwake {

using namespace fw;

void VoPhysicsBounce::Start() {
  Transform& own = transform();

  GameObject* base = GameObject::Create("VoBounceBase", gameObject());
  base->transform().SetPositionAndRotation(own.position(), own.rotation());
  Rigidbody* anchor = base->AddComponent<Rigidbody>();
  anchor->SetUseGravity(false);
  // Kinematic, so the spring's pull moves the follower and never the anchor.
  anchor->SetIsKinematic(true);
  mBaseBody = anchor;

  // Created without a parent: as a child it would be carried along and show little lag.
  GameObject* follower = GameObject::Create("VoBounceBody");
  follower->transform().SetPositionAndRotation(own.position(), own.rotation());
  Rigidbody* body = follower->AddComponent<Rigidbody>();
  body->SetMass(0.01f);
  body->SetUseGravity(false);
  body->SetInterpolate(true);
  mBounceBody = body;

  auto* joint = follower->AddComponent<ConfigurableJoint>();
  joint->SetConnectedBody(anchor);
  joint->SetXMotion(ConfigurableJointMotion::kFree);
  joint->SetYMotion(ConfigurableJointMotion::kFree);
  joint->SetZMotion(ConfigurableJointMotion::kFree);
  joint->SetAngularXMotion(ConfigurableJointMotion::kLocked);
  joint->SetAngularYMotion(ConfigurableJointMotion::kLocked);
  joint->SetAngularZMotion(ConfigurableJointMotion::kLocked);
  joint->SetTargetPosition(Vector3::zero());
  // The settings are copied here once, so later changes to mSpring or mDamper don't reach the
  // joint.
  JointDrive drive;
  drive.positionSpring = mSpring;
  drive.positionDamper = mDamper;
  drive.maximumForce = 1000.0f;
  joint->SetXDrive(drive);
  joint->SetYDrive(drive);
  joint->SetZDrive(drive);
}

// Relative offsets use the object's own axes, others world axes: object at y 2, follower at 1.5,
// gives -0.5.
float VoPhysicsBounce::Offset(int axis, bool relative) const {
  Rigidbody* body = mBounceBody.get();
  if (!body) return 0.0f;
  Vector3 p = body->transform().position();
  if (relative) return transform().InverseTransformPoint(p)[axis];
  return p[axis] - transform().position()[axis];
}

}  // namespace frostwake
