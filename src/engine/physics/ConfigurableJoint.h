/*
 * Holds the settings of a joint with six separately set axes and hands them to the base class's
 * build, drive and projection hooks. Setters that shape the constraint call Changed(), which drops
 * a built constraint; the world builds a new one at its next step, and the pose of that moment
 * becomes the rest pose. Targets, drives and projection settings are read afresh on use, so their
 * setters just store the value and leave the rest pose alone.
 */
#pragma once
#include "engine/physics/Joint.h"

namespace fw {

// A locked axis gets a zero range and is skipped by the drives; a limited or free one can be
// driven.
enum class ConfigurableJointMotion { kLocked, kLimited, kFree };
// kSlerp moves the three angular axes with one shared drive; kXYAndZ takes one drive for x and
// another for y and z together.
enum class RotationDriveMode { kXYAndZ, kSlerp };
enum class JointProjectionMode { kNone, kPositionAndRotation };

// Six axes, each locked, limited or free, with spring drives towards a target position and rotation.
// The targets are in the joint frame: targetPosition is where the own anchor should sit relative to the
// connected anchor, targetRotation the own frame's rotation relative to its rest pose.
class ConfigurableJoint : public Joint {
 public:
  ConfigurableJoint() = default;

  const Vector3& secondaryAxisValue() const { return mSecondaryAxis; }
  // The part of this vector at right angles to the primary axis becomes the frame's y axis, so it
  // need not be exactly perpendicular.
  void SetSecondaryAxis(const Vector3& a) {
    mSecondaryAxis = a;
    Changed();
  }

  ConfigurableJointMotion xMotion() const { return mMotion[0]; }
  ConfigurableJointMotion yMotion() const { return mMotion[1]; }
  ConfigurableJointMotion zMotion() const { return mMotion[2]; }
  ConfigurableJointMotion angularXMotion() const { return mMotion[3]; }
  ConfigurableJointMotion angularYMotion() const { return mMotion[4]; }
  ConfigurableJointMotion angularZMotion() const { return mMotion[5]; }
  void SetXMotion(ConfigurableJointMotion m) {
    mMotion[0] = m;
    Changed();
  }
  void SetYMotion(ConfigurableJointMotion m) {
    mMotion[1] = m;
    Changed();
  }
  void SetZMotion(ConfigurableJointMotion m) {
    mMotion[2] = m;
    Changed();
  }
  void SetAngularXMotion(ConfigurableJointMotion m) {
    mMotion[3] = m;
    Changed();
  }
  void SetAngularYMotion(ConfigurableJointMotion m) {
    mMotion[4] = m;
    Changed();
  }
  void SetAngularZMotion(ConfigurableJointMotion m) {
    mMotion[5] = m;
    Changed();
  }

  SoftJointLimit linearLimit() const { return mLinearLimit; }
  // One distance serves the three linear axes, and each limited axis is held to it on its own:
  // with limit 1 on x and y, the corner (1, 1) is still in reach.
  void SetLinearLimit(const SoftJointLimit& l) {
    mLinearLimit = l;
    Changed();
  }
  SoftJointLimit lowAngularXLimit() const { return mLowAngularX; }
  // In degrees; the sign counts here, unlike the y and z limits, which are taken as plus and minus
  // their size.
  void SetLowAngularXLimit(const SoftJointLimit& l) {
    mLowAngularX = l;
    Changed();
  }
  SoftJointLimit highAngularXLimit() const { return mHighAngularX; }
  void SetHighAngularXLimit(const SoftJointLimit& l) {
    mHighAngularX = l;
    Changed();
  }
  SoftJointLimit angularYLimit() const { return mAngularY; }
  void SetAngularYLimit(const SoftJointLimit& l) {
    mAngularY = l;
    Changed();
  }
  SoftJointLimit angularZLimit() const { return mAngularZ; }
  void SetAngularZLimit(const SoftJointLimit& l) {
    mAngularZ = l;
    Changed();
  }

  const Vector3& targetPosition() const { return mTargetPosition; }
  void SetTargetPosition(const Vector3& p) { mTargetPosition = p; }
  const Vector3& targetVelocity() const { return mTargetVelocity; }
  void SetTargetVelocity(const Vector3& v) { mTargetVelocity = v; }
  const Quaternion& targetRotation() const { return mTargetRotation; }
  // Takes effect at the next step without a rebuild, so a target may be moved every frame.
  void SetTargetRotation(const Quaternion& q) { mTargetRotation = q; }

  JointDrive xDrive() const { return mDrive[0]; }
  JointDrive yDrive() const { return mDrive[1]; }
  JointDrive zDrive() const { return mDrive[2]; }
  void SetXDrive(const JointDrive& d) { mDrive[0] = d; }
  void SetYDrive(const JointDrive& d) { mDrive[1] = d; }
  void SetZDrive(const JointDrive& d) { mDrive[2] = d; }
  JointDrive angularXDrive() const { return mAngularXDrive; }
  void SetAngularXDrive(const JointDrive& d) { mAngularXDrive = d; }
  JointDrive angularYZDrive() const { return mAngularYZDrive; }
  void SetAngularYZDrive(const JointDrive& d) { mAngularYZDrive = d; }
  JointDrive slerpDrive() const { return mSlerpDrive; }
  void SetSlerpDrive(const JointDrive& d) { mSlerpDrive = d; }
  RotationDriveMode rotationDriveMode() const { return mRotationDriveMode; }
  void SetRotationDriveMode(RotationDriveMode m) { mRotationDriveMode = m; }

  JointProjectionMode projectionMode() const { return mProjectionMode; }
  void SetProjectionMode(JointProjectionMode m) { mProjectionMode = m; }
  float projectionDistance() const { return mProjectionDistance; }
  void SetProjectionDistance(float d) { mProjectionDistance = d; }

 private:
  Vector3 secondaryAxis() const override { return mSecondaryAxis; }
  void ConfigureLimits(btGeneric6DofSpring2Constraint& c) const override;
  void ApplyDrives(float dt) override;
  void Project() override;

  Vector3 mSecondaryAxis = Vector3::up();
  // Indexed as Bullet numbers the constraint's axes: linear x, y, z, then angular x, y, z. All
  // start free, so a new joint holds nothing until axes are locked, limited or driven.
  ConfigurableJointMotion mMotion[6] = {ConfigurableJointMotion::kFree, ConfigurableJointMotion::kFree,
                                        ConfigurableJointMotion::kFree, ConfigurableJointMotion::kFree,
                                        ConfigurableJointMotion::kFree, ConfigurableJointMotion::kFree};
  SoftJointLimit mLinearLimit;
  SoftJointLimit mLowAngularX, mHighAngularX, mAngularY, mAngularZ;
  Vector3 mTargetPosition, mTargetVelocity;
  Quaternion mTargetRotation;
  JointDrive mDrive[3];
  JointDrive mAngularXDrive, mAngularYZDrive, mSlerpDrive;
  RotationDriveMode mRotationDriveMode = RotationDriveMode::kXYAndZ;
  JointProjectionMode mProjectionMode = JointProjectionMode::kNone;
  // Gap between the anchors that is left alone; beyond it projection pulls the own body back to
  // this distance.
  float mProjectionDistance = 0.1f;
};

}  // namespace fw
