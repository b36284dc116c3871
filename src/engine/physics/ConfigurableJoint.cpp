/*
 * Turns the joint's settings into limits on Bullet's six-axis constraint and into spring impulses
 * on the two tied bodies. Limits are written when the world builds the constraint; the drives run
 * before each step and read targets and velocities afresh. Linear axes come first (0-2) and
 * angular ones after (3-5), and both halves go by the same motion setting, so a locked axis gets
 * zero range and no drive. Projection runs after the step and hands over to the base class.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace fw {

void ConfigurableJoint::ConfigureLimits(btGeneric6DofSpring2Constraint& c) const {
  for (int i = 0; i < 6; ++i) {
    switch (mMotion[i]) {
      case ConfigurableJointMotion::kLocked:
        c.setLimit(i, 0, 0);
        break;
      case ConfigurableJointMotion::kFree:
        // Bullet reads a lower bound above the upper one as no limit at all, so 1 and -1 free the
        // axis.
        c.setLimit(i, 1, -1);
        break;
      case ConfigurableJointMotion::kLimited: {
        float lo, hi;
        if (i < 3) {
          hi = std::fabs(mLinearLimit.limit);
          lo = -hi;
        } else if (i == 3) {
          // Low and high may come in either order: -20 and 45 degrees, or 45 and -20, both give
          // -0.349 to 0.785 radians.
          lo = std::min(mLowAngularX.limit, mHighAngularX.limit) * Mathf::Deg2Rad;
          hi = std::max(mLowAngularX.limit, mHighAngularX.limit) * Mathf::Deg2Rad;
        } else {
          hi = std::fabs((i == 4 ? mAngularY : mAngularZ).limit) * Mathf::Deg2Rad;
          lo = -hi;
        }
        c.setLimit(i, lo, hi);
        break;
      }
    }
  }
}

namespace {

// The impulse of an implicit spring-damper along one direction with effective mass m over a step h:
// stable for any stiffness, and capped by the drive's maximum force.
float DriveImpulse(const JointDrive& d, float x, float v, float m, float h) {
  if (m <= 0.0f || (d.positionSpring <= 0.0f && d.positionDamper <= 0.0f)) return 0.0f;
  // Spring and damper act on the velocity after the impulse, v + j / m, which puts j on both
  // sides; solving for it gives the divisor. With spring 100, no damper, x = 1, v = 0, m = 1 and h
  // = 0.02, kc is 2 and j is -2 / 1.04, about -1.92.
  float kc = d.positionSpring * h + d.positionDamper;
  float j = -h * (d.positionSpring * x + kc * v) / (1.0f + h * kc / m);
  float cap = d.maximumForce * h;
  return std::clamp(j, -cap, cap);
}

}  // namespace

void ConfigurableJoint::ApplyDrives(float h) {
  btRigidBody& a = constraint()->getRigidBodyA();
  btRigidBody& b = constraint()->getRigidBodyB();
  Vector3 anchorA, anchorB;
  Quaternion qa, qb;
  WorldFrames(anchorA, qa, anchorB, qb);
  bool pushed = false;

  float invMass = a.getInvMass() + b.getInvMass();
  if (invMass > 0.0f) {
    Vector3 target = anchorB + qb * mTargetPosition;
    Vector3 comA = FromBt(a.getWorldTransform().getOrigin()), comB = FromBt(b.getWorldTransform().getOrigin());
    Vector3 velA = FromBt(a.getLinearVelocity()) + Vector3::Cross(FromBt(a.getAngularVelocity()), anchorA - comA);
    Vector3 velB = FromBt(b.getLinearVelocity()) + Vector3::Cross(FromBt(b.getAngularVelocity()), anchorB - comB);
    for (int i = 0; i < 3; ++i) {
      if (mMotion[i] == ConfigurableJointMotion::kLocked) continue;
      Vector3 e;
      e[i] = 1.0f;
      Vector3 n = qb * e;
      float x = Vector3::Dot(anchorA - target, n);
      float v = Vector3::Dot(velA - velB, n) - mTargetVelocity[i];
      float j = DriveImpulse(mDrive[i], x, v, 1.0f / invMass, h);
      if (j == 0.0f) continue;
      // Impulses go through the centres of mass and add no spin, which matches the effective mass
      // built from the inverse masses alone.
      a.applyCentralImpulse(ToBt(n * j));
      b.applyCentralImpulse(ToBt(n * -j));
      pushed = true;
    }
  }

  // Rotation still to go, as a rotation vector in the connected frame.
  Quaternion rel = Quaternion::Inverse(qb) * qa;
  Quaternion togo = mTargetRotation * Quaternion::Inverse(rel);
  // q and -q are the same rotation; a non-negative w picks the way round of at most 180 degrees.
  if (togo.w < 0) togo = {-togo.x, -togo.y, -togo.z, -togo.w};
  float angle = 2.0f * std::acos(std::clamp(togo.w, -1.0f, 1.0f));
  float s = std::sqrt(std::max(0.0f, 1.0f - togo.w * togo.w));
  Vector3 rotvec = s > 1e-6f ? Vector3(togo.x, togo.y, togo.z) / s * angle : Vector3::zero();
  Vector3 relW = FromBt(a.getAngularVelocity() - b.getAngularVelocity());
  for (int i = 0; i < 3; ++i) {
    if (mMotion[3 + i] == ConfigurableJointMotion::kLocked) continue;
    const JointDrive& d = mRotationDriveMode == RotationDriveMode::kSlerp ? mSlerpDrive
                          : i == 0                                        ? mAngularXDrive
                                                                          : mAngularYZDrive;
    Vector3 e;
    e[i] = 1.0f;
    Vector3 n = qb * e;
    btVector3 bn = ToBt(n);
    float invI = bn.dot(a.getInvInertiaTensorWorld() * bn) + bn.dot(b.getInvInertiaTensorWorld() * bn);
    if (invI <= 0.0f) continue;
    // The remaining rotation is the negated displacement, so the drive turns towards the target.
    float j = DriveImpulse(d, -rotvec[i], Vector3::Dot(relW, n), 1.0f / invI, h);
    if (j == 0.0f) continue;
    a.applyTorqueImpulse(bn * j);
    b.applyTorqueImpulse(bn * -j);
    pushed = true;
  }
  // Bodies are woken only by a real impulse, so a drive that asks for nothing lets them sleep.
  if (pushed) {
    a.activate(true);
    if (b.getInvMass() > 0) b.activate(true);
  }
}

void ConfigurableJoint::Project() {
  if (mProjectionMode == JointProjectionMode::kPositionAndRotation) ProjectLinear(mProjectionDistance);
}

}  // namespace fw
