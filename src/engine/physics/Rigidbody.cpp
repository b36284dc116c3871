/*
 * Collects the forces asked of a body and turns them into velocities on its Bullet body at the
 * step. The Add calls only sum requests by kind; ApplyAccumulated folds the sums, gravity and drag
 * into the velocity, then clears them for the next step. While the body is in a world, changes of
 * mass, flags and placement are passed on to mPhysics. Without a Bullet body the getters fall back
 * to the stored velocities and the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace fw {

Rigidbody::Rigidbody() : mSerial(PhysicsWorld::NextSerial()) {}

Rigidbody::~Rigidbody() {
  if (mPhysics) mPhysics->Remove(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Rigidbody::OnDisable() {
  if (mPhysics) mPhysics->Remove(this);
}

void Rigidbody::SetMass(float mass) {
  // The floor keeps the later divisions by mMass finite: a mass of 0 or below becomes 1e-7.
  mMass = std::max(mass, 1e-7f);
  if (mPhysics) mPhysics->MassChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (mIsKinematic == kinematic) return;
  mIsKinematic = kinematic;
  if (mBody && kinematic) {
    mBody->setLinearVelocity(btVector3(0, 0, 0));
    mBody->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (mPhysics) mPhysics->BodyFlagsChanged(this);
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
  mSleepingAllowed = allowed;
  if (mPhysics) mPhysics->BodyFlagsChanged(this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  mFreezeRotation = freeze;
  if (mPhysics) mPhysics->BodyFlagsChanged(this);
}

void Rigidbody::SetDetectCollisions(bool on) {
  mDetectCollisions = on;
  if (mPhysics) mPhysics->BodyFlagsChanged(this);
}

bool Rigidbody::IsSleeping() const { return mBody && mBody->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (mBody) mBody->activate(true);
}

Vector3 Rigidbody::velocity() const { return mBody ? FromBt(mBody->getLinearVelocity()) : mVelocity; }

void Rigidbody::SetVelocity(const Vector3& v) {
  mVelocity = v;
  if (mBody && !mIsKinematic) {
    mBody->setLinearVelocity(ToBt(v));
    mBody->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const { return mBody ? FromBt(mBody->getAngularVelocity()) : mAngularVelocity; }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  mAngularVelocity = w;
  if (mBody && !mIsKinematic) {
    mBody->setAngularVelocity(ToBt(w));
    mBody->activate(true);
  }
}

// Compares change stamps, so reading the placement costs a teleport only after the transform has
// moved.
void Rigidbody::PickUpMovedTransform() const {
  // Const to its callers: it only makes the teleport the next step's sync would make, sooner.
  if (mPhysics && transform().changeStamp() != mSyncedStamp) mPhysics->Teleport(const_cast<Rigidbody*>(this));
}

Vector3 Rigidbody::position() const {
  PickUpMovedTransform();
  return mBody ? FromBt(mBody->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  PickUpMovedTransform();
  return mBody ? FromBt(mBody->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
  transform().SetPosition(p);
  if (mPhysics) mPhysics->Teleport(this);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  transform().SetRotation(q.normalized());
  if (mPhysics) mPhysics->Teleport(this);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!mPhysics) {
    transform().SetPosition(p);
    return;
  }
  // Only noted here for the step; another call before then replaces the target.
  mMoveTarget = p;
  mHasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!mPhysics) {
    transform().SetRotation(q);
    return;
  }
  mRotateTarget = q.normalized();
  mHasRotateTarget = true;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (mIsKinematic) return;
  switch (mode) {
    case ForceMode::kForce:
      mForce += f;
      break;
    case ForceMode::kAcceleration:
      mAccel += f;
      break;
    case ForceMode::kImpulse:
      // Divided by the mass at the time of the call, while kForce is divided at the step, so a
      // SetMass in between alters only the latter. An impulse of 10 on mass 2 adds 5.
      mDeltaV += f / mMass;
      break;
    case ForceMode::kVelocityChange:
      mDeltaV += f;
      break;
  }
  mHasRequests = true;
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  if (mIsKinematic) return;
  switch (mode) {
    case ForceMode::kForce:
      mTorque += t;
      break;
    case ForceMode::kAcceleration:
      mAngAccel += t;
      break;
    case ForceMode::kImpulse:
      // ApplyAccumulated multiplies mTorque by dt, so this division cancels out and leaves the
      // whole impulse, provided the step's dt is the same fixed step.
      mTorque += t / Time::fixedDeltaTime();
      break;
    case ForceMode::kVelocityChange:
      mDeltaW += t;
      break;
  }
  mHasRequests = true;
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
  if (mIsKinematic) return;
  AddForce(f, mode);
  // The lever arm starts at the body's position, which worldCenterOfMass returns, so a force
  // through that point adds no torque.
  AddTorque(Vector3::Cross(p - worldCenterOfMass(), f), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
  return velocity() + Vector3::Cross(angularVelocity(), p - worldCenterOfMass());
}

void Rigidbody::ApplyAccumulated(const Vector3& gravity, float dt) {
  btRigidBody& body = *mBody;
  // A sleeping body without requests is left alone; otherwise gravity would build up velocity on
  // it while it rests.
  if (body.getActivationState() == ISLAND_SLEEPING && !mHasRequests) return;
  if (mHasRequests) body.activate(true);

  Vector3 v = FromBt(body.getLinearVelocity());
  v += mDeltaV + (mForce / mMass + mAccel) * dt;
  if (mUseGravity) v += gravity * dt;
  // The clamp at 0 lets strong drag stop the body but not reverse it: drag 60 at 0.02 s gives 1 -
  // 1.2, taken as 0.
  v *= std::max(0.0f, 1.0f - mDrag * dt);

  Vector3 w = FromBt(body.getAngularVelocity());
  if (!mFreezeRotation) {
    // Torques turn through the world inverse inertia; angular accelerations and changes act directly.
    Vector3 angularImpulse = mTorque * dt;
    w += FromBt(body.getInvInertiaTensorWorld() * ToBt(angularImpulse));
    w += mAngAccel * dt + mDeltaW;
    w *= std::max(0.0f, 1.0f - mAngularDrag * dt);
    float m = w.magnitude();
    // Scales the spin down to the limit and keeps its axis: 14 rad/s against a limit of 7 is
    // halved.
    if (m > mMaxAngularVelocity && m > 0.0f) w *= mMaxAngularVelocity / m;
  } else {
    w = Vector3::zero();
  }
  body.setLinearVelocity(ToBt(v));
  body.setAngularVelocity(ToBt(w));
  mForce = mAccel = mDeltaV = mTorque = mAngAccel = mDeltaW = Vector3::zero();
  mHasRequests = false;
}

}  // namespace fw
