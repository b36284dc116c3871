/*
 * Links a child body to a parent body through a holder object and steers the child by rotation.
 * Awake builds the chain of parent, fixed joint, holder, configurable joint and child; the setters
 * then only change the drive target of the joint it stored. Without a live joint, setting a target
 * does nothing.
 */
#include "game/vehicle/VoPhysicsJoint.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"

namespace frostwake {
using namespace fw;

namespace {

// Reuses an existing body, so several joints can share one object without adding a second body to
// it.
Rigidbody* BodyOf(GameObject& inObject) {
  auto* body = inObject.GetComponent<Rigidbody>();
  return body ? body : inObject.AddComponent<Rigidbody>();
}

}  // namespace

void VoPhysicsJoint::Awake() {
  GameObject* parent = mParent.get();
  GameObject* child = mChild.get();
  if (!parent || !child) return;
  Rigidbody* parentBody = BodyOf(*parent);
  Rigidbody* childBody = BodyOf(*child);

  GameObject* holder = GameObject::Create(parent->name() + child->name() + "Joint", gameObject());
  // Taking the child's pose puts the holder at the child's origin before either joint is
  // connected.
  holder->transform().SetPositionAndRotation(child->transform().position(), child->transform().rotation());
  // The joints sit on a body of their own.
  holder->AddComponent<Rigidbody>();
  holder->AddComponent<FixedJoint>()->SetConnectedBody(parentBody);
  auto* joint = holder->AddComponent<ConfigurableJoint>();
  joint->SetConnectedBody(childBody);
  // With all three translations locked, only rotation is left for the slerp drive to act on.
  joint->SetXMotion(ConfigurableJointMotion::kLocked);
  joint->SetYMotion(ConfigurableJointMotion::kLocked);
  joint->SetZMotion(ConfigurableJointMotion::kLocked);
  joint->SetRotationDriveMode(RotationDriveMode::kSlerp);
  joint->SetSlerpDrive(JointDrive{kSpring, kDamper, kMaxForce});
  mJoint = joint;
}

std::string VoPhysicsJoint::jointName() const {
  if (GameObject* child = mChild.get()) return child->name();
  LogError("VoJoint: mChild not set");
  return "error";
}

// Identity stands in until Awake has made the joint, even when the child exists; jointPos needs
// the child alone.
Quaternion VoPhysicsJoint::jointRotation() const {
  GameObject* child = mChild.get();
  if (!mJoint || !child) return Quaternion::identity();
  return child->transform().rotation();
}

void VoPhysicsJoint::SetJointRotation(const Quaternion& inRot) {
  if (ConfigurableJoint* joint = mJoint.get()) joint->SetTargetRotation(inRot);
}

Vector3 VoPhysicsJoint::jointPos() const {
  GameObject* child = mChild.get();
  return child ? child->transform().position() : Vector3::zero();
}

void VoPhysicsJoint::SetTargetRotaion(const Quaternion& inRot) { SetJointRotation(inRot); }

}  // namespace frostwake
