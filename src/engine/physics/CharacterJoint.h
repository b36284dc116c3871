/*
 * Stores the swing axis, four angular limits and projection settings of a joint, and supplies them
 * to the Joint base through overrides. Setters for the axis and limits store the value and then
 * call Changed(), while the projection setters only store theirs.
 */
#pragma once
#include "engine/physics/Joint.h"

namespace fw {

// A ball joint with limits: twist about the axis, swing 1 about the swing axis, swing 2 about the third.
class CharacterJoint : public Joint {
 public:
  CharacterJoint();

  const Vector3& swingAxis() const { return mSwingAxis; }
  // Kept exactly as given, without normalising.
  void SetSwingAxis(const Vector3& a) {
    mSwingAxis = a;
    Changed();
  }
  SoftJointLimit lowTwistLimit() const { return mLowTwist; }
  void SetLowTwistLimit(const SoftJointLimit& l) {
    mLowTwist = l;
    Changed();
  }
  SoftJointLimit highTwistLimit() const { return mHighTwist; }
  void SetHighTwistLimit(const SoftJointLimit& l) {
    mHighTwist = l;
    Changed();
  }
  SoftJointLimit swing1Limit() const { return mSwing1; }
  void SetSwing1Limit(const SoftJointLimit& l) {
    mSwing1 = l;
    Changed();
  }
  SoftJointLimit swing2Limit() const { return mSwing2; }
  void SetSwing2Limit(const SoftJointLimit& l) {
    mSwing2 = l;
    Changed();
  }

  bool enableProjection() const { return mEnableProjection; }
  // No Changed() call here, unlike the limits: the value is stored and nothing else is notified.
  void SetEnableProjection(bool on) { mEnableProjection = on; }
  float projectionDistance() const { return mProjectionDistance; }
  void SetProjectionDistance(float d) { mProjectionDistance = d; }
  float projectionAngle() const { return mProjectionAngle; }
  void SetProjectionAngle(float a) { mProjectionAngle = a; }

 private:
  // The swing axis fills the base class's secondary axis slot.
  Vector3 secondaryAxis() const override { return mSwingAxis; }
  void ConfigureLimits(btGeneric6DofSpring2Constraint& c) const override;
  void Project() override;

  Vector3 mSwingAxis = Vector3::up();
  // The default twist range is lopsided, from -20 to 70.
  SoftJointLimit mLowTwist{-20.0f};
  SoftJointLimit mHighTwist{70.0f};
  SoftJointLimit mSwing1{40.0f};
  SoftJointLimit mSwing2{40.0f};
  bool mEnableProjection = false;
  float mProjectionDistance = 0.1f;
  float mProjectionAngle = 180.0f;
};

}  // namespace fw
