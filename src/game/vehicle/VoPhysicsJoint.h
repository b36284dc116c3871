#pragma once
// A joint steered towards a target rotation: between a parent and a child body it places a small
// joint object, fixed to the parent and holding the child with a stiff rotation spring, so setting
// the target rotation turns the child.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class ConfigurableJoint;
class GameObject;
}  // namespace fw

namespace frostwake {

class VoPhysicsJoint : public fw::Component {
 public:
  static constexpr float kSpring = 100000.0f;
  static constexpr float kDamper = 10000.0f;
  static constexpr float kMaxForce = 100000.0f;

  VoPhysicsJoint() = default;
  VoPhysicsJoint(fw::GameObject* inParent, fw::GameObject* inChild) : mParent(inParent), mChild(inChild) {}

  fw::WeakRef<fw::GameObject> mParent;
  fw::WeakRef<fw::GameObject> mChild;

  void Awake() override;

  // The child's name, "error" without a child.
  std::string jointName() const;
  // Reads the child's world rotation; writing sets the drive's target.
  fw::Quaternion jointRotation() const;
  void SetJointRotation(const fw::Quaternion& inRot);
  fw::Vector3 jointPos() const;
  void SetTargetRotaion(const fw::Quaternion& inRot);

  fw::ConfigurableJoint* configurableJoint() const { return mJoint.get(); }

 private:
  fw::WeakRef<fw::ConfigurableJoint> mJoint;
};

}  // namespace frostwake
