#pragma once
// A simulated body. Its colliders are the solid colliders on its object and below it (down to the next
// body). Forces requested within a physics step accumulate and act together at the step; reading the
// velocity inside the step gives the velocity at the start of the step.
//
// Damping works the way the engine always has: each step, after the step's forces,
//   velocity *= max(0, 1 - drag * dt),   angularVelocity *= max(0, 1 - angularDrag * dt).
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btRigidBody;

namespace fw {

class PhysicsWorld;
namespace detail {
class PhysicsBodies;
}  // namespace detail
class Collider;

enum class ForceMode {
  kForce,           // mass-dependent, over the step
  kAcceleration,    // mass-independent, over the step
  kImpulse,         // mass-dependent, instant
  kVelocityChange,  // mass-independent, instant
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mMass; }
  void SetMass(float mass);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  float maxAngularVelocity() const { return mMaxAngularVelocity; }
  void SetMaxAngularVelocity(float w) { mMaxAngularVelocity = w; }

  // The body's placement (the object's origin). A transform moved since the body last saw it (an object
  // placed right after its creation, before any step) is picked up first, so body and object agree
  // without every caller moving both.
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleports the body (and its object) at once.
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  // Moves the body to the placement at the next step: a kinematic body sweeps there, carrying what it
  // touches; a dynamic one is placed there.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  bool isKinematic() const { return mIsKinematic; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return mUseGravity; }
  void SetUseGravity(bool use) { mUseGravity = use; }
  float drag() const { return mDrag; }
  void SetDrag(float d) { mDrag = d < 0 ? 0 : d; }
  float angularDrag() const { return mAngularDrag; }
  void SetAngularDrag(float d) { mAngularDrag = d < 0 ? 0 : d; }
  // Stored for the renderer; the object's placement is always the body's placement after the step.
  bool interpolate() const { return mInterpolate; }
  void SetInterpolate(bool on) { mInterpolate = on; }
  // Racers must never be put to sleep.
  bool sleepingAllowed() const { return mSleepingAllowed; }
  void SetSleepingAllowed(bool allowed);
  bool IsSleeping() const;
  void WakeUp();
  bool freezeRotation() const { return mFreezeRotation; }
  void SetFreezeRotation(bool freeze);
  bool detectCollisions() const { return mDetectCollisions; }
  void SetDetectCollisions(bool on);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::kForce);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::kForce);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::kForce);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::kForce);
  // Velocity of the body at a world point.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  Vector3 worldCenterOfMass() const { return position(); }

  uint64_t serial() const { return mSerial; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsBodies;
  // Writes the accumulated requests, gravity and damping into the body's velocity; clears them.
  void ApplyAccumulated(const Vector3& gravity, float dt);
  void TouchBody();
  // Moves the body to its transform when the transform changed since they last agreed.
  void PickUpMovedTransform() const;

  float mMass = 1.0f;
  Vector3 mVelocity;         // while not in a world
  Vector3 mAngularVelocity;  // while not in a world
  float mMaxAngularVelocity = 7.0f;
  bool mIsKinematic = false;
  bool mUseGravity = true;
  float mDrag = 0.0f;
  float mAngularDrag = 0.05f;
  bool mInterpolate = false;
  bool mSleepingAllowed = true;
  bool mFreezeRotation = false;
  bool mDetectCollisions = true;

  // Requests of the current step.
  Vector3 mForce, mAccel, mDeltaV;
  Vector3 mTorque, mAngAccel, mDeltaW;
  bool mHasRequests = false;
  bool mHasMoveTarget = false;
  bool mHasRotateTarget = false;
  Vector3 mMoveTarget;
  Quaternion mRotateTarget;

  uint64_t mSerial;
  PhysicsWorld* mPhysics = nullptr;
  btRigidBody* mBody = nullptr;  // owned by the physics world
  uint64_t mSyncedStamp = 0;     // the transform's stamp when body and transform last agreed
};

}  // namespace fw
