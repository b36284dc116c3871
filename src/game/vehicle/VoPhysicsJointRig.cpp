/*
 * Builds one control object per joint and copies the controls' rotations to the joints each
 * physics step. mJoints and mRig are paired by index, so both are filled and cleared together.
 */
#include "game/vehicle/VoPhysicsJointRig.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/VoPhysicsJoint.h"

namespace frostwake {
using namespace fw;

void VoPhysicsJointRig::CreateRig() {
  if (GameObject* old = mRigObject.get()) DestroyImmediate(old);
  mRigObject.Reset(nullptr);
  mJoints.clear();
  mRig.clear();

  for (VoPhysicsJoint* joint : GetComponents<VoPhysicsJoint>()) mJoints.emplace_back(joint);
  GameObject* rig = GameObject::Create(gameObject()->name() + "Rig");
  mRigObject = rig;
  for (auto& ref : mJoints) {
    VoPhysicsJoint* joint = ref.get();
    GameObject* control = GameObject::Create(joint->jointName(), rig);
    // Needs each joint's Awake to have run: before that jointRotation() gives identity, and the
    // control would start unturned.
    control->transform().SetPositionAndRotation(joint->jointPos(), joint->jointRotation());
    mRig.emplace_back(control);
  }
}

// Once the rig object is gone, both lists are dropped, which stops FixedUpdate from driving the
// joints.
void VoPhysicsJointRig::ClearStale() {
  if (mRigObject) return;
  mRigObject.Reset(nullptr);
  mRig.clear();
  mJoints.clear();
}

void VoPhysicsJointRig::FixedUpdate() {
  ClearStale();
  if (mJoints.empty() || mRig.empty()) return;
  for (size_t i = 0; i < mJoints.size() && i < mRig.size(); ++i) {
    VoPhysicsJoint* joint = mJoints[i].get();
    GameObject* control = mRig[i].get();
    if (joint && control) joint->SetJointRotation(control->transform().rotation());
  }
}

}  // namespace frostwake
