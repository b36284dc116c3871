#pragma once
// Base of the joints. A joint sits on an object with a Rigidbody and ties it to the connected body (or
// to its place in the world when there is none). Its frame is taken when the joint enters the world:
// the pose of that moment is its rest pose. Beyond its break force or break torque the joint breaks: it
// is removed and every component of its object gets OnJointBreak.
#include <limits>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btTypedConstraint;
class btGeneric6DofSpring2Constraint;
struct btJointFeedback;

namespace fw {

class Rigidbody;
class PhysicsWorld;
namespace detail {
class PhysicsJoints;
}  // namespace detail

class Joint : public Component {
 public:
  ~Joint() override;

  Rigidbody* connectedBody() const { return mConnected.get(); }
  void SetConnectedBody(Rigidbody* body);
  // The anchor in the own body's local frame.
  const Vector3& anchor() const { return mAnchor; }
  void SetAnchor(const Vector3& a);
  // The anchor in the connected body's local frame; found from the rest pose while auto-configured.
  const Vector3& connectedAnchor() const { return mConnectedAnchor; }
  void SetConnectedAnchor(const Vector3& a);
  bool autoConfigureConnectedAnchor() const { return mAutoConfigure; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // The joint's primary axis (twist for a character joint) in the own body's frame.
  const Vector3& axis() const { return mAxis; }
  void SetAxis(const Vector3& a);

  float breakForce() const { return mBreakForce; }
  void SetBreakForce(float f) { mBreakForce = f; }
  float breakTorque() const { return mBreakTorque; }
  void SetBreakTorque(float t) { mBreakTorque = t; }
  bool enableCollision() const { return mEnableCollision; }
  void SetEnableCollision(bool on);
  bool enablePreprocessing() const { return mEnablePreprocessing; }
  void SetEnablePreprocessing(bool on) { mEnablePreprocessing = on; }

  // Force and torque the joint applied at the last step.
  Vector3 currentForce() const { return mLastForce; }
  Vector3 currentTorque() const { return mLastTorque; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint();
  void Changed();
  // The secondary axis of the joint frame, in the own body's frame.
  virtual Vector3 secondaryAxis() const { return Vector3::up(); }
  // Sets limits on the built constraint: axes 0-2 linear, 3-5 angular (joint frame).
  virtual void ConfigureLimits(btGeneric6DofSpring2Constraint& c) const = 0;
  // Spring drives, applied by the world before each step.
  virtual void ApplyDrives(float /*dt*/) {}
  // Pulls the own body back when it has drifted too far (projection).
  virtual void Project() {}
  // Moves the own body back until its anchor is within maxDistance of the connected anchor.
  void ProjectLinear(float maxDistance);

  Quaternion JointFrameLocal() const;  // the joint frame in the own body's frame
  Rigidbody* ownBody() const { return mOwn; }
  bool built() const { return mConstraint != nullptr; }
  btGeneric6DofSpring2Constraint* constraint() const { return mConstraint; }
  // World pose of the joint frame on each side.
  void WorldFrames(Vector3& anchorA, Quaternion& frameA, Vector3& anchorB, Quaternion& frameB) const;

 private:
  friend class detail::PhysicsJoints;

  WeakRef<Rigidbody> mConnected;
  Rigidbody* mOwn = nullptr;
  Vector3 mAnchor;
  Vector3 mConnectedAnchor;
  bool mAutoConfigure = true;
  Vector3 mAxis = Vector3::right();
  float mBreakForce = std::numeric_limits<float>::infinity();
  float mBreakTorque = std::numeric_limits<float>::infinity();
  bool mEnableCollision = false;
  bool mEnablePreprocessing = true;
  Vector3 mLastForce, mLastTorque;

  uint64_t mSerial;
  PhysicsWorld* mPhysics = nullptr;
  btGeneric6DofSpring2Constraint* mConstraint = nullptr;  // owned by the physics world
  std::unique_ptr<btJointFeedback> mFeedback;
  Quaternion mFrameB;  // rest frame on the connected side, in its local frame (or world)
  bool mBroken = false;
};

class FixedJoint : public Joint {
 private:
  void ConfigureLimits(btGeneric6DofSpring2Constraint& c) const override;
};

struct SoftJointLimit {
  float limit = 0.0f;  // degrees for angles, units for distances
  float bounciness = 0.0f;
  float contactDistance = 0.0f;
};

struct JointDrive {
  float positionSpring = 0.0f;
  float positionDamper = 0.0f;
  float maximumForce = std::numeric_limits<float>::max();
};

}  // namespace fw
