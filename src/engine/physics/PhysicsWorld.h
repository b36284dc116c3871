#pragma once
// The physics world: a Bullet dynamics world stepped once per fixed step by the main loop, the bodies,
// colliders and joints of the enabled components, and the contact reports delivered after each step.
//
//   fw::PhysicsWorld physics;          // becomes the current physics world
//   loop.AddSubsystem(&physics);
//
// Determinism: everything is kept in creation order and contacts are reported sorted by the creation
// order of the colliders involved.
//
// The world is a facade: it orders the work of a step and hands each job to its part (the Bullet set-up,
// the bodies and their compound rebuilds, the filters, the triggers, the contacts, the rays, the joints).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Object.h"

class btCollisionObject;

namespace fw {

class Collider;
class Rigidbody;
class Joint;

namespace detail {
struct BulletWorld;
class PhysicsBodies;
class PhysicsFilters;
class PhysicsTriggers;
class PhysicsContacts;
class PhysicsRays;
class PhysicsJoints;
}  // namespace detail

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world new components join; the most recently created one.
  static PhysicsWorld* Current() { return sCurrent; }
  static void SetCurrent(PhysicsWorld* w) { sCurrent = w; }

  void OnFrameStart() override;
  // Steps the simulation once by exactly dt, then delivers the contact calls.
  void OnPhysicsStep(float dt) override;

  void SyncTransforms();
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit& hit);

  int bodyCount() const;
  int colliderCount() const;
  int jointCount() const;

  // A body a ray may hit: the layers of its parts and its Bullet object.
  struct RayBody {
    uint32_t layers = 0;
    btCollisionObject* object = nullptr;
  };

  // Component registration (OnEnable / OnDisable).
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(Joint* joint);
  void Remove(Joint* joint);
  void MarkDirty();
  void MarkJointDirty(Joint* joint);
  // Keeps the Bullet body in step with a placement set on the Rigidbody.
  void Teleport(Rigidbody* body);
  void BodyFlagsChanged(Rigidbody* body);
  // New mass and inertia without taking the body out of the world.
  void MassChanged(Rigidbody* body);

  // Serial numbers in creation order, shared by all kinds.
  static uint64_t NextSerial() { return ++sSerial; }

 private:
  // Rebuilds the changed Bullet objects, then what depends on them.
  void Rebuild();
  void RefreshFilters();
  // The lists rays and triggers walk, gathered afresh from the bodies.
  void RefreshTargets();

  static inline PhysicsWorld* sCurrent = nullptr;
  static inline uint64_t sSerial = 0;

  // The parts, each with one job. Bullet's objects outlive everything that points into them, and the
  // joints' constraints go before the bodies they hold: destruction runs bottom to top.
  std::unique_ptr<detail::BulletWorld> mBullet;
  std::unique_ptr<detail::PhysicsBodies> mBodies;
  std::unique_ptr<detail::PhysicsFilters> mFilters;
  std::unique_ptr<detail::PhysicsTriggers> mTriggers;
  std::unique_ptr<detail::PhysicsContacts> mContacts;
  std::unique_ptr<detail::PhysicsRays> mRays;
  std::unique_ptr<detail::PhysicsJoints> mJoints;
  float mLastDt = 0.02f;
};

}  // namespace fw
