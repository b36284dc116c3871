/*
 * Creates, drives and tears down the Bullet constraints behind the joints, and tests the reaction
 * each step leaves in them. Dropping a constraint raises mDirty, and the next Prepare goes through
 * the unbroken joints that have none and tries to build them. Prepare belongs before the step and
 * Check after it, since Check reads the feedback the step writes.
 */
#include "engine/physics/PhysicsJoints.h"

#include <algorithm>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace fw::detail {

PhysicsJoints::~PhysicsJoints() {
  for (Joint* j : std::vector<Joint*>(mJoints)) {
    Drop(j);
    j->mPhysics = nullptr;
  }
}

// Adding a joint twice changes nothing. The list stays sorted by serial: with 3 and 7 present, 5
// goes between them.
void PhysicsJoints::Add(Joint* j) {
  if (std::find(mJoints.begin(), mJoints.end(), j) != mJoints.end()) return;
  auto it = std::upper_bound(mJoints.begin(), mJoints.end(), j,
                             [](const Joint* a, const Joint* b) { return a->mSerial < b->mSerial; });
  mJoints.insert(it, j);
  j->mPhysics = &mWorld;
  mDirty = true;
}

void PhysicsJoints::Remove(Joint* j) {
  auto it = std::find(mJoints.begin(), mJoints.end(), j);
  if (it == mJoints.end()) return;
  Drop(j);
  mJoints.erase(it);
  j->mPhysics = nullptr;
}

void PhysicsJoints::Rebuild(Joint* j) {
  Drop(j);
  mDirty = true;
}

void PhysicsJoints::DropAllOn(const Rigidbody* rb) {
  for (Joint* j : mJoints)
    if (j->mOwn == rb || j->mConnected.get() == rb) Drop(j);
}

void PhysicsJoints::Prepare(const PhysicsBodies& bodies, float dt) {
  if (mDirty) {
    // Cleared before building: a joint whose Build returns early stays without a constraint until
    // something raises the flag again.
    mDirty = false;
    for (Joint* j : mJoints)
      if (!j->mConstraint && !j->mBroken) Build(j, bodies);
  }
  for (Joint* j : std::vector<Joint*>(mJoints))
    if (j->mConstraint) j->ApplyDrives(dt);
}

void PhysicsJoints::Build(Joint* j, const PhysicsBodies& bodies) {
  Rigidbody* own = j->GetComponent<Rigidbody>();
  BodyEntry* ea = own ? bodies.EntryOf(own) : nullptr;
  if (!ea) return;
  Rigidbody* other = j->connectedBody();
  BodyEntry* eb = other ? bodies.EntryOf(other) : nullptr;
  if (other && !eb) return;  // waits until the connected body is in the world
  j->mOwn = own;

  Quaternion frameLocal = j->JointFrameLocal();
  btTransform frameA(ToBt(frameLocal), ToBt(j->mAnchor));
  btTransform worldA = ea->body->getWorldTransform() * frameA;
  btTransform bodyB = eb ? eb->body->getWorldTransform() : btTransform::getIdentity();
  // Both frames coincide at build time, so the current pose is the joint's rest pose. Unrotated,
  // with this body at x = 2, anchor 1 and the other body at x = 5, the joint sits at 3 and frameB
  // at -2. Without a connected body, frameB is in world space.
  btTransform frameB = bodyB.inverse() * worldA;
  if (j->mAutoConfigure)
    j->mConnectedAnchor = FromBt(frameB.getOrigin());
  else
    frameB.setOrigin(ToBt(j->mConnectedAnchor));
  j->mFrameB = FromBt(frameB.getRotation());

  btRigidBody& b = eb ? *eb->body : btTypedConstraint::getFixedBody();
  auto* c = new btGeneric6DofSpring2Constraint(*ea->body, b, frameA, frameB, RO_XYZ);
  j->ConfigureLimits(*c);
  j->mFeedback = std::make_unique<btJointFeedback>();
  c->setJointFeedback(j->mFeedback.get());
  c->enableFeedback(true);
  j->mConstraint = c;
  mBullet.world.addConstraint(c, !j->mEnableCollision);
  ea->body->activate(true);
  if (eb) eb->body->activate(true);
}

void PhysicsJoints::Drop(Joint* j) {
  if (!j->mConstraint) return;
  // The world must let go of the constraint before it is deleted, or it would keep a dangling
  // pointer.
  mBullet.world.removeConstraint(j->mConstraint);
  delete j->mConstraint;
  j->mConstraint = nullptr;
  j->mOwn = nullptr;
  mDirty = true;
}

void PhysicsJoints::Check() {
  std::vector<WeakRef<Joint>> broken;
  for (Joint* j : mJoints) {
    if (!j->mConstraint) continue;
    const btJointFeedback& fb = *j->mFeedback;
    Vector3 force = FromBt(fb.m_appliedForceBodyA);
    Vector3 anchorA, anchorB;
    Quaternion qa, qb;
    j->WorldFrames(anchorA, qa, anchorB, qb);
    // With the anchor 2 along x from the centre and a force of 10 along y, the lever is 20 about
    // z; an applied torque of 20 there leaves 0 to compare.
    Vector3 com = FromBt(j->mConstraint->getRigidBodyA().getWorldTransform().getOrigin());
    // The torque about the anchor, not the lever of the joint's own force about the centre of mass.
    Vector3 torque = FromBt(fb.m_appliedTorqueBodyA) - Vector3::Cross(anchorA - com, force);
    j->mLastForce = force;
    j->mLastTorque = torque;
    if (force.magnitude() > j->mBreakForce || torque.magnitude() > j->mBreakTorque)
      broken.emplace_back(j);
    else
      j->Project();
  }
  // Calls may destroy anything, this or another breaking joint among it.
  for (auto& ref : broken)
    if (Joint* j = ref.get()) {
      Break(j);
      // The calls in Break may already have destroyed the joint, so the reference is tested again.
      if (ref) fw::Destroy(j);
    }
}

void PhysicsJoints::Break(Joint* j) {
  // Copied first, because a receiver may destroy the joint while the calls are still going out.
  float force = j->mBreakForce;
  Drop(j);
  // Drop has raised mDirty; this flag keeps Prepare from building the joint again.
  j->mBroken = true;
  GameObject* g = j->gameObject();
  std::vector<WeakRef<Component>> receivers;
  for (auto& c : g->components()) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (Component* c = r.get()) c->OnJointBreak(force);
}

}  // namespace fw::detail
