/*
 * Registers joints with the current physics world, derives their frames and sets the limits of the
 * simpler joint kinds. The world manages the Bullet constraint: after a change of settings here it
 * drops the old one at once and builds a new one at the next step. WorldFrames and ProjectLinear
 * read the bodies' Bullet placements while the joint is built.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace fw {

Joint::Joint() : mSerial(PhysicsWorld::NextSerial()) {}

Joint::~Joint() {
  if (mPhysics) mPhysics->Remove(this);
}

void Joint::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Joint::OnDisable() {
  if (mPhysics) mPhysics->Remove(this);
}

void Joint::Changed() {
  if (mPhysics) mPhysics->MarkJointDirty(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  mConnected.Reset(body);
  Changed();
}

void Joint::SetAnchor(const Vector3& a) {
  mAnchor = a;
  Changed();
}

// An anchor set by hand ends auto-configuration, or the next build would overwrite it with one
// found from the rest pose.
void Joint::SetConnectedAnchor(const Vector3& a) {
  mConnectedAnchor = a;
  mAutoConfigure = false;
  Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  mAutoConfigure = on;
  Changed();
}

void Joint::SetAxis(const Vector3& a) {
  mAxis = a;
  Changed();
}

void Joint::SetEnableCollision(bool on) {
  mEnableCollision = on;
  Changed();
}

Quaternion Joint::JointFrameLocal() const {
  Vector3 x = mAxis.normalized();
  if (x.sqrMagnitude() < 0.5f) x = Vector3::right();
  Vector3 y = Vector3::ProjectOnPlane(secondaryAxis(), x).normalized();
  // A secondary axis parallel to x projects to nothing; up takes its place, or forward when x
  // itself is nearly upright.
  if (y.sqrMagnitude() < 0.5f)
    y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward(), x).normalized();
  Vector3 z = Vector3::Cross(x, y);
  return Quaternion::FromBasis(x, y, z);
}

void Joint::WorldFrames(Vector3& anchorA, Quaternion& frameA, Vector3& anchorB, Quaternion& frameB) const {
  // Before the constraint exists both sides are reported in the same place, so nothing reads as
  // drifted.
  if (!mConstraint) {
    anchorA = anchorB = transform().TransformPoint(mAnchor);
    frameA = frameB = transform().rotation() * JointFrameLocal();
    return;
  }
  btTransform a = mConstraint->getRigidBodyA().getWorldTransform() * mConstraint->getFrameOffsetA();
  btTransform b = mConstraint->getRigidBodyB().getWorldTransform() * mConstraint->getFrameOffsetB();
  anchorA = FromBt(a.getOrigin());
  frameA = FromBt(a.getRotation());
  anchorB = FromBt(b.getOrigin());
  frameB = FromBt(b.getRotation());
}

void Joint::ProjectLinear(float maxDistance) {
  if (!built() || !mOwn) return;
  Vector3 a, b;
  Quaternion qa, qb;
  WorldFrames(a, qa, b, qb);
  Vector3 error = a - b;
  float d = error.magnitude();
  if (d <= maxDistance) return;
  // Only the excess is taken back: a gap of 0.5 with maxDistance 0.1 moves the body 0.4 towards
  // the connected anchor.
  mOwn->SetPosition(mOwn->position() - error / d * (d - maxDistance));
}

namespace {

void Lock(btGeneric6DofSpring2Constraint& c, int axis) { c.setLimit(axis, 0, 0); }

}  // namespace

void FixedJoint::ConfigureLimits(btGeneric6DofSpring2Constraint& c) const {
  for (int i = 0; i < 6; ++i) Lock(c, i);
}

// --- character joint ------------------------------------------------------------------------------

CharacterJoint::CharacterJoint() = default;

void CharacterJoint::ConfigureLimits(btGeneric6DofSpring2Constraint& c) const {
  for (int i = 0; i < 3; ++i) Lock(c, i);
  float lo = std::min(mLowTwist.limit, mHighTwist.limit), hi = std::max(mLowTwist.limit, mHighTwist.limit);
  c.setLimit(3, lo * Mathf::Deg2Rad, hi * Mathf::Deg2Rad);
  // Twist keeps its two signed ends, while a swing limit of 30 means -30 to 30 degrees.
  float s1 = std::fabs(mSwing1.limit) * Mathf::Deg2Rad, s2 = std::fabs(mSwing2.limit) * Mathf::Deg2Rad;
  c.setLimit(4, -s1, s1);
  c.setLimit(5, -s2, s2);
}

void CharacterJoint::Project() {
  if (mEnableProjection) ProjectLinear(mProjectionDistance);
}

}  // namespace fw
