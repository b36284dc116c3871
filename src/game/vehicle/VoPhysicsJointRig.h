#pragma once
// Control objects for the VoPhysicsJoints on its own object: one control per joint, placed at the
// joint; every physics step each joint is driven towards its control's rotation, so turning a
// control (by hand or from an animation) turns the joint.
#include <vector>

#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class VoPhysicsJoint;

class VoPhysicsJointRig : public fw::Component {
 public:
  float mControlRadius = 1.0f;

  fw::WeakRef<fw::GameObject> mRigObject;
  std::vector<fw::WeakRef<VoPhysicsJoint>> mJoints;
  std::vector<fw::WeakRef<fw::GameObject>> mRig;

  // Builds the controls afresh (an authoring step).
  void CreateRig();
  void FixedUpdate() override;

 private:
  void ClearStale();
};

}  // namespace frostwake
